#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "engine/assets/resources.h"

namespace engine {
class AudioSource;
class TextureWidget;
}  // namespace engine

namespace Jorvu {

// A source of resources by name and folder.
class IResourceAssetProviderImpl {
 public:
  virtual ~IResourceAssetProviderImpl() = default;

  // Null when there is no such resource of that type.
  template <class T>
  std::shared_ptr<const T> Load(const std::string& name, const std::string& path = {}) {
    return std::static_pointer_cast<const T>(LoadAs(typeid(T), name, path));
  }

 protected:
  virtual std::shared_ptr<const void> LoadAs(const std::type_info& type, const std::string& name,
                                             const std::string& path) = 0;
};

// The packaged resources, of the types that TemplateUtil loads.
class ResourceAssetProviderEmbed : public IResourceAssetProviderImpl {
 protected:
  std::shared_ptr<const void> LoadAs(const std::type_info& type, const std::string& name,
                                     const std::string& path) override;
};

// Loads resources through a replaceable provider and makes objects of them. Every miss is logged as
// an error and answered with null.
namespace ResourceAssetProvider {

IResourceAssetProviderImpl& impl();
void SetImpl(std::unique_ptr<IResourceAssetProviderImpl> replacement);

void ReportMiss(const std::string& name, const std::optional<std::string>& path);

template <class T>
std::shared_ptr<const T> Load(const std::string& name,
                              const std::optional<std::string>& path = {}) {
  auto resource = name.empty() ? nullptr : impl().Load<T>(name, path.value_or(""));
  if (!resource) ReportMiss(name, path);
  return resource;
}

// The copy is named exactly like its template.
engine::SceneObject& Instantiate(const engine::Template& objectTemplate,
                                 engine::SceneObject* parent = nullptr);
engine::SceneObject* CreateSceneObject(const std::string& name);
engine::SceneObject* CreateSceneObject(engine::SceneObject* parent, const std::string& name,
                                       const std::optional<std::string>& path = {});
// The source is loaded and silent.
engine::AudioSource* CreateAudioSource(engine::SceneObject* parent, const std::string& name,
                                       const std::string& path);
// A miss leaves the widget as it is.
void SetTexture(engine::TextureWidget& uiTexture, const std::string& name,
                const std::optional<std::string>& path = {});

}  // namespace ResourceAssetProvider

}  // namespace Jorvu
