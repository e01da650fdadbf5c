#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/assets/data_node.h"
#include "engine/base/object.h"
#include "engine/base/per_run.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

// Bases that give a class one instance for the run, made on first use. The class derives from its
// base (`class GameSettings : public SingletonSO<GameSettings>`).
namespace Jorvu {

namespace detail {

// Held while the instance of a type is being made.
class CreationLock {
 public:
  explicit CreationLock(const std::type_info& type);
  CreationLock(const CreationLock&) = delete;
  CreationLock& operator=(const CreationLock&) = delete;
  ~CreationLock();

 private:
  const std::type_info& type;
};

std::optional<engine::DataNode> FindSettingsAsset(const std::type_info& type);
void ReportSecondManager(bool outlivesScenes);
void CreateManagerObject(const std::type_info& type, bool outlivesScenes,
                         const engine::Builder& build);

template <class T>
struct OwnedInstance {
  // An error from create leaves no instance behind, so the next access tries again.
  template <class Create>
  static T& Get(Create create) {
    std::unique_ptr<T>& instance = engine::PerRun<OwnedInstance>().instance;
    if (!instance) {
      const CreationLock lock(typeid(T));
      if (!instance) instance = create();
    }
    return *instance;
  }

  std::unique_ptr<T> instance;
};

template <class T, bool kOutlivesScenes>
class ManagerSingleton : public engine::Component {
 public:
  static T& instance() {
    engine::Ref<T>& current = engine::PerRun<Slot>().instance;
    if (current) return *current;
    const CreationLock lock(typeid(T));
    const std::vector<T*> placed = engine::Scenes::FindAll<T>();
    if (placed.size() > 1) ReportSecondManager(kOutlivesScenes);
    if (placed.empty()) {
      CreateManagerObject(typeid(T), kOutlivesScenes,
                          [&](engine::SceneObject& owner) { current = owner.Add<T>(); });
    } else {
      current = placed.front();
    }
    return *current;
  }

  // Never creates the manager, so teardown code can ask.
  static bool IsExistInstance() { return engine::PerRun<Slot>().instance != nullptr; }

 private:
  struct Slot {
    engine::Ref<T> instance;
  };
};

}  // namespace detail

// A settings asset: T with its own defaults, over which `T::Load(const engine::DataNode&)` reads
// settings/<class name>.json when that file is packaged. A damaged file throws engine::AssetError.
template <class T>
class SingletonSO {
 public:
  static T& instance() { return detail::OwnedInstance<T>::Get(&LoadOrCreate); }
  static bool IsExistInstance() {
    return engine::PerRun<detail::OwnedInstance<T>>().instance != nullptr;
  }

 private:
  static std::unique_ptr<T> LoadOrCreate() {
    std::unique_ptr<T> settings(new T());
    if constexpr (requires(const engine::DataNode& node) { settings->Load(node); }) {
      if (const auto asset = detail::FindSettingsAsset(typeid(T))) settings->Load(*asset);
    }
    return settings;
  }
};

// A manager component: the one placed in the scene, which goes with its scene, or else a new one on
// an object named "_" and the class name, which outlives scene changes.
template <class T>
class SingletonMB : public detail::ManagerSingleton<T, true> {};

// Like SingletonMB, but a manager that it creates goes with the current scene too.
template <class T>
class SingletonMB2 : public detail::ManagerSingleton<T, false> {};

// A plain object. T may keep its constructor private and make this base its friend.
template <class T>
class SingletonClass {
 public:
  static T& instance() { return detail::OwnedInstance<T>::Get(&Create); }

 private:
  static std::unique_ptr<T> Create() { return std::unique_ptr<T>(new T()); }
};

}  // namespace Jorvu
