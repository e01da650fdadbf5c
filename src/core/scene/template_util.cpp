/*
 * Finds resources by type and name, makes scene objects from templates or primitives, and looks
 * objects up before making new ones. Templates, paths and empty objects all end in one
 * Instantiate, which places the copy in world space and only then attaches it to its parent.
 * LoadResource logs a failed load and returns null, and Instantiate throws on a null template.
 */
#include "core/scene/template_util.h"

#include "core/scene/scene_extensions.h"
#include "engine/base/format.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace Jorvu {

using engine::SceneObject;
using engine::Vec3;

namespace TemplateUtil {

// The result is untyped, so the type asked for decides what it points to. Textures are named
// without their extension, so ui/icon reads ui/icon.png, while text needs the full file name. Any
// other type gives null.
std::shared_ptr<const void> FindResource(const std::type_info& type, const std::string& res) {
  if (type == typeid(engine::Template)) {
    // Templates live for the run, so the pointer shares no ownership.
    return {std::shared_ptr<void>(), engine::Resources::Find(res)};
  }
  if (type == typeid(engine::Texture) && engine::AssetFiles::Exists(res + ".png")) {
    return std::make_shared<engine::Texture>(engine::Texture::FromAsset(res + ".png"));
  }
  if (type == typeid(std::string) && engine::AssetFiles::Exists(res)) {
    return std::make_shared<std::string>(engine::AssetFiles::Read(res));
  }
  return nullptr;
}

std::shared_ptr<const void> LoadResource(const std::type_info& type, const std::string& res) {
  std::shared_ptr<const void> resource = res.empty() ? nullptr : FindResource(type, res);
  if (!resource) {
    engine::Log::Error(engine::Format("[JORVU::TemplateUtil] Load:: {0}res={1}",
                                      res.empty() ? "" : "not loaded, ", res));
  }
  return resource;
}

SceneObject& Instantiate(const engine::Template* objectTemplate, SceneObject* parent, Vec3 pos,
                         Vec3 rot) {
  if (!objectTemplate) engine::ThrowMissingReference();
  SceneObject& copy = SceneObject::Create(objectTemplate->name, nullptr, [&](SceneObject& root) {
    if (objectTemplate->build) objectTemplate->build(root);
    // Comes after build, so the position and rotation given here replace those that the template
    // sets on its root.
    root.SetPosition(pos);
    root.SetRotation(engine::FromEuler(rot));
  });
  copy.SetParent(parent, SceneObject::Keep::World);
  return copy;
}

SceneObject& Instantiate(const std::string& path, SceneObject* parent, Vec3 pos, Vec3 rot) {
  return Instantiate(Load(path), parent, pos, rot);
}

SceneObject& CreateEmpty(const std::string& name, SceneObject* parent, Vec3 pos, Vec3 rot) {
  // The build function is left empty, which Instantiate checks for before calling it.
  const engine::Template empty{name.empty() ? "object" : name, {}};
  return Instantiate(&empty, parent, pos, rot);
}

SceneObject& CreatePrimitive(engine::PrimitiveType type, bool withCollider) {
  if (withCollider) return engine::CreatePrimitive(type);
  return SceneObject::Create(ToString(type), nullptr, [&](SceneObject& shape) {
    shape.Add<engine::MeshHolder>().sharedMesh = GetPrimitiveMesh(type);
    shape.Add<engine::MeshRenderer>();
  });
}

std::shared_ptr<const engine::Mesh> GetPrimitiveMesh(engine::PrimitiveType type) {
  return engine::Mesh::Primitive(type);
}

std::shared_ptr<const engine::Mesh> CreatePrimitiveMesh(engine::PrimitiveType type) {
  return GetPrimitiveMesh(type);
}

SceneObject& GetOrCreateTransform(std::string_view name) {
  SceneObject* found = engine::Scenes::Find(name);
  // Only the last part of a path names the new object: UI/Panel gives Panel. Without a slash rfind
  // returns npos, and adding 1 wraps it to 0, which keeps the whole name.
  return found ? *found : CreateEmpty(std::string(name.substr(name.rfind('/') + 1)));
}

SceneObject& GetOrCreateTransform(std::string_view name, SceneObject& parent) {
  if (SceneObject* found = parent.Find(name)) return *found;
  // A name with a slash in it was just read as a path.
  for (SceneObject* object : detail::ActiveSearch(parent)) {
    // The search also yields the parent itself and deeper descendants, so this keeps the match to
    // direct children.
    if (object->parent() == &parent && object->name == name) return *object;
  }
  return CreateEmpty(std::string(name), &parent);
}

SceneObject* RenameTransform(std::string_view name, std::string newName) {
  SceneObject* found = engine::Scenes::Find(name);
  if (found) found->name = std::move(newName);
  return found;
}

}  // namespace TemplateUtil

std::vector<SceneObject*> Finder::GetTransformWithTag(std::string_view tag,
                                                      const SceneObject* parent) {
  std::vector<SceneObject*> found = engine::Scenes::ActiveObjects();
  std::erase_if(found, [&](const SceneObject* object) {
    // A null parent lets objects under any parent through; otherwise only direct children stay.
    // Inactive objects are not in the list to begin with.
    return object->tag != tag || (parent && object->parent() != parent);
  });
  return found;
}

}  // namespace Jorvu
