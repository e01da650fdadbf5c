#pragma once

#include <map>
#include <vector>

#include "core/scene/scene_extensions.h"
#include "core/scene/singletons.h"
#include "engine/assets/resources.h"

namespace Jorvu {

template <class T>
class ObjectPoolInstance;

// Keeps inactive copies of templates for reuse. A pool grows by one copy whenever it runs dry and
// never shrinks by itself. A copy comes back in the state that its last user left it in, and keeps
// its world scale as it changes parents. One that is destroyed from outside is forgotten.
class ObjectPool : public SingletonMB<ObjectPool> {
 public:
  using Template = const engine::Template*;
  using Objects = std::vector<engine::SceneObject*>;

  enum class StartupPoolMode { WhenCreated, BeforeFirstFrame, CallManually };

  struct StartupPool {
    int size = 0;
    Template objectTemplate = nullptr;
  };

  // A rotation, or Euler angles in degrees.
  struct Rotation {
    Rotation() = default;
    Rotation(engine::Quat rotation) : value(rotation) {}
    Rotation(engine::Vec3 degrees) : value(engine::FromEuler(degrees)) {}
    engine::Quat value;
  };

  // Ignores a null template and one that has a pool already.
  static void CreatePool(Template objectTemplate, int initialPoolSize = 0);
  // Also loads the sounds of the copies.
  static void CreatePool_Sound(Template objectTemplate, int initialPoolSize);
  static void CreateStartupPools();
  template <class T>
  static ObjectPoolInstance<T> CreateObjectPoolInstance(Template objectTemplate,
                                                        int initialPoolSize) {
    CreatePool(objectTemplate, initialPoolSize);
    return ObjectPoolInstance<T>(objectTemplate);
  }

  // The oldest pooled copy, or else a new one, at a local position and rotation. The copy of a
  // template without a pool does not count as spawned.
  static engine::SceneObject& Spawn(Template objectTemplate, engine::SceneObject* parent = nullptr,
                                    engine::Vec3 position = {}, Rotation rotation = {});
  static engine::SceneObject& Spawn(Template objectTemplate, engine::Vec3 position,
                                    Rotation rotation = {}) {
    return Spawn(objectTemplate, nullptr, position, rotation);
  }
  // Takes the arguments of either form, and answers the copy's component.
  template <class T, class... Placement>
  static T* Spawn(Template objectTemplate, const Placement&... placement) {
    return Spawn(objectTemplate, placement...).template Get<T>();
  }

  // An object that the pool did not hand out is only switched off.
  static void Recycle(ObjectArg obj);
  // Does nothing when the template has no pool.
  static void Recycle(ObjectArg obj, Template objectTemplate);
  static void RecycleAll(Template objectTemplate);
  static void RecycleAll();

  static bool IsSpawned(ObjectArg obj);
  static Objects GetPooled(Template objectTemplate);
  static Objects GetSpawned(Template objectTemplate);
  static Objects& GetPooled(Template objectTemplate, Objects& list, bool appendList);
  static Objects& GetSpawned(Template objectTemplate, Objects& list, bool appendList);
  static int CountPooled(Template objectTemplate);
  static int CountSpawned(Template objectTemplate);
  static int CountAllPooled();
  static int CountAllSpawned();

  // Destroys the pool and all its copies, spawned ones too: at once with unloadTemplate, and at the
  // end of the frame without.
  static void ClearPool(Template objectTemplate, bool unloadTemplate);
  // Removes every pool with its inactive copies. Spawned copies stay as they are.
  static void AllClear();

  StartupPoolMode startupPoolMode = StartupPoolMode::WhenCreated;
  std::vector<StartupPool> startupPools;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  struct Copy {
    engine::Ref<engine::SceneObject> object;
    Template source;
  };

  static ObjectPool& Pruned();
  static Objects Select(const std::vector<Copy>& copies, Template source);
  bool HasPool(Template objectTemplate) const;
  void CreateOwnStartupPools();

  bool startupPoolsCreated = false;
  std::vector<Template> pooledTemplates;
  // Both oldest first.
  std::vector<Copy> pooledObjects;
  std::vector<Copy> spawnedObjects;
};

using ObjectPoolExtensions = ObjectPool;

// The pool of one template, handing out its copies by their component of type T.
template <class T>
class ObjectPoolInstance {
 public:
  explicit ObjectPoolInstance(ObjectPool::Template objectTemplate)
      : objectTemplate(objectTemplate) {
    for (engine::SceneObject* copy : ObjectPool::GetPooled(objectTemplate)) GetComponent(*copy);
  }

  // Takes what ObjectPool::Spawn takes after the template.
  template <class... Placement>
  T* Spawn(const Placement&... placement) {
    return GetComponent(ObjectPool::Spawn(objectTemplate, placement...));
  }

  T* GetComponent(const engine::SceneObject& spawned) {
    engine::Ref<T>& component = components[&spawned];
    if (!component) component = spawned.Get<T>();
    return component;
  }

 private:
  ObjectPool::Template objectTemplate;
  std::map<const engine::SceneObject*, engine::Ref<T>> components;
};

}  // namespace Jorvu
