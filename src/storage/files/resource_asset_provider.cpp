#include "storage/files/resource_asset_provider.h"

#include "core/scene/template_util.h"
#include "engine/audio/audio_source.h"
#include "engine/base/format.h"
#include "engine/base/per_run.h"
#include "engine/render/texture.h"
#include "engine/ui/sprite.h"

namespace Jorvu {
namespace {

using engine::Format;
using engine::SceneObject;

struct InstalledProvider {
  std::unique_ptr<IResourceAssetProviderImpl> impl = std::make_unique<ResourceAssetProviderEmbed>();
};

void LogError(std::string_view operation, const std::string& problem) {
  engine::Log::Error(Format("[JORVU::ResourceAssetProvider] {0}:: {1}", operation, problem));
}

}  // namespace

std::shared_ptr<const void> ResourceAssetProviderEmbed::LoadAs(const std::type_info& type,
                                                               const std::string& name,
                                                               const std::string& path) {
  return TemplateUtil::FindResource(type, path.empty() ? name : path + "/" + name);
}

namespace ResourceAssetProvider {

IResourceAssetProviderImpl& impl() { return *engine::PerRun<InstalledProvider>().impl; }

void SetImpl(std::unique_ptr<IResourceAssetProviderImpl> replacement) {
  engine::PerRun<InstalledProvider>().impl = std::move(replacement);
}

void ReportMiss(const std::string& name, const std::optional<std::string>& path) {
  LogError("Load", Format("{0}{1}name={2}", name.empty() ? "" : "not loaded, ",
                          path ? Format("path={0}, ", *path) : "", name));
}

SceneObject& Instantiate(const engine::Template& objectTemplate, SceneObject* parent) {
  return objectTemplate.Instantiate(parent);
}

SceneObject* CreateSceneObject(const std::string& name) { return CreateSceneObject(nullptr, name); }

SceneObject* CreateSceneObject(SceneObject* parent, const std::string& name,
                               const std::optional<std::string>& path) {
  const auto objectTemplate = Load<engine::Template>(name, path);
  return objectTemplate ? &Instantiate(*objectTemplate, parent) : nullptr;
}

engine::AudioSource* CreateAudioSource(SceneObject* parent, const std::string& name,
                                       const std::string& path) {
  const SceneObject* object = CreateSceneObject(parent, name, path);
  if (!object) return nullptr;
  auto* source = object->Get<engine::AudioSource>();
  if (!source) {
    LogError("CreateAudioSource",
             Format("obj.AudioSource is null, path={0}, name={1}", path, name));
    return nullptr;
  }
  source->Preload();
  source->playOnCreate = false;
  source->Stop();
  return source;
}

void SetTexture(engine::TextureWidget& uiTexture, const std::string& name,
                const std::optional<std::string>& path) {
  if (auto texture = Load<engine::Texture>(name, path)) uiTexture.texture = std::move(texture);
}

}  // namespace ResourceAssetProvider

}  // namespace Jorvu
