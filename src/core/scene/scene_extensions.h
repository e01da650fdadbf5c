#pragma once

#include <algorithm>
#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"

namespace Jorvu {

// A scene object as an argument: the object itself, one of its components, or a pointer or Ref to
// either. A null one throws.
class ObjectArg {
 public:
  ObjectArg(engine::SceneObject& object) : object(&object) {}
  ObjectArg(const engine::Component& component) : object(&component.object()) {}
  template <class T>
  ObjectArg(T* target) : ObjectArg(*engine::Ref<T>(target)) {}
  template <class T>
  ObjectArg(const engine::Ref<T>& target) : ObjectArg(*target) {}

  engine::SceneObject& operator*() const { return *object; }
  engine::SceneObject* operator->() const { return object; }

 private:
  engine::SceneObject* object;
};

namespace detail {

// The search of an object and its active descendants, parents first. It skips inactive objects, so
// it finds nothing at all below an object that is inactive in the hierarchy.
std::vector<engine::SceneObject*> ActiveSearch(ObjectArg x);

template <class Items>
void ToggleItems(const Items& items, int index, bool onlyOne, bool reversed,
                 void (*toggle)(ObjectArg, bool)) {
  for (int i = 0; i < std::ssize(items); ++i) {
    toggle(items[i], (onlyOne ? i == index : i <= index) != reversed);
  }
}

}  // namespace detail

// Switching objects by their own active state, and finding their components. A search below an
// object passes over inactive descendants.
namespace SceneObjectExtension {

void ToggleActive(ObjectArg x, bool active);
void ToggleActive(ObjectArg x);
// Off and on again, so that the disable and enable steps run anew.
void Flush(ObjectArg x);

// Switches on the item at the index, or without onlyOne all up to it, and switches off the others.
// Reversed swaps on and off. The index may lie outside the list.
template <class Items>
void ToggleItems(const Items& items, int index, bool onlyOne = true, bool reversed = false) {
  detail::ToggleItems(items, index, onlyOne, reversed, &ToggleActive);
}

template <class T>
T* Get(ObjectArg x) {
  return x->Get<T>();
}
template <class T>
bool Has(ObjectArg x) {
  return Get<T>(x) != nullptr;
}
template <class T>
T& GetOrAddComponent(ObjectArg x) {
  return x->GetOrAdd<T>();
}

// The object's own, whatever its state, then those that the search finds below it.
template <class T>
std::vector<T*> GetAll(ObjectArg x) {
  std::vector<T*> found = x->GetAll<T>();
  for (const engine::SceneObject* object : detail::ActiveSearch(x)) {
    if (object == &*x) continue;
    const std::vector<T*> more = object->GetAll<T>();
    found.insert(found.end(), more.begin(), more.end());
  }
  return found;
}
template <class T, std::predicate<T&> Predicate>
std::vector<T*> GetAll(ObjectArg x, Predicate accepts) {
  std::vector<T*> found = GetAll<T>(x);
  std::erase_if(found, [&](T* component) { return !accepts(*component); });
  return found;
}
// The object's own, or else the first that the search finds.
template <class T>
T* GetFirst(ObjectArg x) {
  if (T* own = x->Get<T>()) return own;
  for (const engine::SceneObject* object : detail::ActiveSearch(x)) {
    if (T* found = object->Get<T>()) return found;
  }
  return nullptr;
}
template <class T, std::predicate<T&> Predicate>
T* GetFirst(ObjectArg x, Predicate accepts) {
  if (T* own = x->Get<T>(); own && accepts(*own)) return own;
  for (const engine::SceneObject* object : detail::ActiveSearch(x)) {
    for (T* found : object->GetAll<T>()) {
      if (accepts(*found)) return found;
    }
  }
  return nullptr;
}

// On the object or its nearest ancestor.
template <class T>
T* GetComponentInParent(ObjectArg x, bool includeInactive = false) {
  const engine::SceneObject* start = &*x;
  while (start && !includeInactive && !start->activeInHierarchy()) start = start->parent();
  return start ? start->GetInParents<T>() : nullptr;
}

// The names from the root down, joined with "/".
std::string GetFullName(ObjectArg x);
// By its path below the object, or else by its name at any depth.
engine::SceneObject* FindSceneObject(ObjectArg x, std::string_view name);
// Inactive descendants keep their layer.
void SetLayer(ObjectArg x, int layer);

}  // namespace SceneObjectExtension

namespace ComponentExtension = SceneObjectExtension;
namespace ScriptComponentExtension = SceneObjectExtension;

// Coordinates one at a time, and switching that judges by the state in the hierarchy: under a
// parent that is off, an object counts as off already.
namespace TransformExtension {

using SceneObjectExtension::FindSceneObject;
using SceneObjectExtension::Get;
using SceneObjectExtension::GetAll;
using SceneObjectExtension::GetComponentInParent;
using SceneObjectExtension::GetFirst;
using SceneObjectExtension::GetFullName;
using SceneObjectExtension::GetOrAddComponent;
using SceneObjectExtension::Has;

void ToggleActive(ObjectArg tf, bool active);
void ToggleActive(ObjectArg tf);
void Flush(ObjectArg tf);
template <class Items>
void ToggleItems(const Items& items, int index, bool onlyOne = true, bool reversed = false) {
  detail::ToggleItems(items, index, onlyOne, reversed, &ToggleActive);
}
// Reaches inactive descendants too.
void SetLayer(ObjectArg tf, int layer);

void SetPositionX(ObjectArg tf, float v);
void SetPositionY(ObjectArg tf, float v);
void SetPositionZ(ObjectArg tf, float v);
void AddPosition(ObjectArg tf, engine::Vec3 v);
inline void AddPositionX(ObjectArg tf, float v) { AddPosition(tf, {v, 0, 0}); }
inline void AddPositionY(ObjectArg tf, float v) { AddPosition(tf, {0, v, 0}); }
inline void AddPositionZ(ObjectArg tf, float v) { AddPosition(tf, {0, 0, v}); }

void SetLocalPositionX(ObjectArg tf, float v);
void SetLocalPositionY(ObjectArg tf, float v);
void SetLocalPositionZ(ObjectArg tf, float v);
void AddLocalPosition(ObjectArg tf, engine::Vec3 v);
inline void AddLocalPositionX(ObjectArg tf, float v) { AddLocalPosition(tf, {v, 0, 0}); }
inline void AddLocalPositionY(ObjectArg tf, float v) { AddLocalPosition(tf, {0, v, 0}); }
inline void AddLocalPositionZ(ObjectArg tf, float v) { AddLocalPosition(tf, {0, 0, v}); }

void SetLocalScaleX(ObjectArg tf, float v);
void SetLocalScaleY(ObjectArg tf, float v);
void SetLocalScaleZ(ObjectArg tf, float v);
void AddLocalScale(ObjectArg tf, engine::Vec3 v);
inline void AddLocalScaleX(ObjectArg tf, float v) { AddLocalScale(tf, {v, 0, 0}); }
inline void AddLocalScaleY(ObjectArg tf, float v) { AddLocalScale(tf, {0, v, 0}); }
inline void AddLocalScaleZ(ObjectArg tf, float v) { AddLocalScale(tf, {0, 0, v}); }

// Replace one Euler angle of the world rotation.
void SetRotationX(ObjectArg tf, float v);
void SetRotationY(ObjectArg tf, float v);
void SetRotationZ(ObjectArg tf, float v);

// The rotation that would face the target; the identity for one that is too near to tell.
engine::Quat LookRotation(ObjectArg tf, engine::Vec3 targetPos);
// The pivot is in the parent's space, and only the change along x moves the object. An object that
// is scaled to nothing stays where it is.
void ScaleAround(ObjectArg tf, engine::Vec3 pivot, engine::Vec3 scale);
// The world position plus the collider's centre, unrotated and unscaled.
engine::Vec3 GetCenterPosition(ObjectArg tf);
std::vector<std::string> GetAnimationNames(ObjectArg tf);

}  // namespace TransformExtension

}  // namespace Jorvu
