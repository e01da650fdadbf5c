#pragma once

#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/scene/singletons.h"
#include "engine/assets/resources.h"

namespace engine {
struct Mesh;
enum class PrimitiveType;
}  // namespace engine

namespace Jorvu {

// Loads packaged resources and makes scene objects. Positions and rotations (Euler angles in
// degrees) are in the world, and a new object keeps its world placement, scale included, as it is
// put under its parent.
namespace TemplateUtil {

// An engine::Template by its path, an engine::Texture from the ".png" file at the path, or a
// std::string with the content of any file. Null, without a word, when there is none.
std::shared_ptr<const void> FindResource(const std::type_info& type, const std::string& res);
// Logs a miss as an error.
std::shared_ptr<const void> LoadResource(const std::type_info& type, const std::string& res);

// A template lives for the run and comes as a plain pointer; anything else is shared.
template <class T = engine::Template>
auto Load(const std::string& res) {
  auto resource = std::static_pointer_cast<const T>(LoadResource(typeid(T), res));
  if constexpr (std::is_same_v<T, engine::Template>) {
    return resource.get();
  } else {
    return resource;
  }
}

// These throw for a missing template.
engine::SceneObject& Instantiate(const engine::Template* objectTemplate,
                                 engine::SceneObject* parent, engine::Vec3 pos = {},
                                 engine::Vec3 rot = {});
engine::SceneObject& Instantiate(const std::string& path, engine::SceneObject* parent,
                                 engine::Vec3 pos = {}, engine::Vec3 rot = {});
engine::SceneObject& CreateEmpty(const std::string& name, engine::SceneObject* parent = nullptr,
                                 engine::Vec3 pos = {}, engine::Vec3 rot = {});

engine::SceneObject& CreatePrimitive(engine::PrimitiveType type, bool withCollider);
// Both answer the run's one mesh of that shape, which the engine makes on first use.
std::shared_ptr<const engine::Mesh> GetPrimitiveMesh(engine::PrimitiveType type);
std::shared_ptr<const engine::Mesh> CreatePrimitiveMesh(engine::PrimitiveType type);

// The active object with that name or path, or else a new root named after the path's last part.
engine::SceneObject& GetOrCreateTransform(std::string_view name);
engine::SceneObject& GetOrCreateTransform(std::string_view name, engine::SceneObject& parent);
// Null when no active object has that name or path.
engine::SceneObject* RenameTransform(std::string_view name, std::string newName);

}  // namespace TemplateUtil

namespace Finder {

// The active objects with the tag; with a parent, only its own children.
std::vector<engine::SceneObject*> GetTransformWithTag(std::string_view tag,
                                                      const engine::SceneObject* parent = nullptr);

}  // namespace Finder

// Collects drawing actions for a debugging view to take; nothing runs them by itself.
class DebugDrawQueue : public SingletonMB<DebugDrawQueue> {
 public:
  static void Enqueue(engine::Callback<> action) { instance().q.push(std::move(action)); }

  std::queue<engine::Callback<>> q;
};

}  // namespace Jorvu
