#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"

namespace engine {

// Fills in a new object. Nothing that it adds is created until it has returned.
using Builder = std::function<void(SceneObject&)>;

// Where an object stands in the world: its origin and what one local unit along each axis becomes.
struct Placement {
  Vec3 origin;
  Vec3 axisX{1, 0, 0}, axisY{0, 1, 0}, axisZ{0, 0, 1};

  Vec3 Direction(Vec3 local) const { return axisX * local.x + axisY * local.y + axisZ * local.z; }
  Vec3 Point(Vec3 local) const { return origin + Direction(local); }
};

// A node of the scene tree: a name, a transform, children and components. The tree owns it; keep a
// Ref to it. A plain pointer or reference is good until the end of the frame, even if the object is
// destroyed meanwhile.
class SceneObject final : public Object {
 public:
  enum class Keep { Local, World };
  enum class Search { ActiveOnly, All };

  // A new object under parent, or at the top of the tree. Its components are created once build has
  // set all their fields.
  static SceneObject& Create(std::string name, SceneObject* parent = nullptr,
                             const Builder& build = {});
  SceneObject& AddChild(std::string childName, Vec2 position = {});

  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject() override;

  // At the end of the frame.
  void Destroy();
  // At once; only the memory waits for the end of the frame.
  void DestroyNow();
  // Lets an object at the top of the tree outlive scene changes.
  void KeepAcrossScenes() { persistent = true; }

  std::string name;
  std::string tag;
  // A new child starts on its parent's layer.
  int layer = 0;

  bool activeSelf() const { return ownActive; }
  bool activeInHierarchy() const { return active; }
  void SetActive(bool value);

  // Hierarchy

  SceneObject* parent() const { return parentObject; }
  // Copy the list before a loop that may move or destroy children.
  const std::vector<SceneObject*>& children() const { return childObjects; }
  void SetParent(SceneObject* newParent, Keep keep = Keep::Local);
  bool IsUnder(const SceneObject& ancestor) const;
  // A child by name, or a descendant by a path such as "card/title"; active or not.
  SceneObject* Find(std::string_view path) const;
  // This object and its descendants, parents first. This object is listed even when it is off.
  std::vector<SceneObject*> Subtree(Search search = Search::ActiveOnly);

  // Components. T may be any base or interface of a component.

  // On an active object outside a Builder, the component is created before this returns.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    T* component = new T(std::forward<Args>(args)...);
    if constexpr (std::is_base_of_v<Drawable, T>) component->drawableRole = component;
    if constexpr (std::is_base_of_v<WidgetRect, T>) component->widgetRole = component;
    if constexpr (std::is_base_of_v<Panel, T>) component->panelRole = component;
    Adopt(component);
    return *component;
  }

  template <class T>
  T* Get() const {
    for (Component* component : ownComponents) {
      // Widgets look up the rectangle of their parent in every frame; the roles spare the cast.
      if constexpr (std::is_same_v<T, WidgetRect>) {
        if (WidgetRect* match = component->asWidgetRect()) return match;
      } else if constexpr (std::is_same_v<T, Drawable>) {
        if (Drawable* match = component->asDrawable()) return match;
      } else if constexpr (std::is_same_v<T, Panel>) {
        if (Panel* match = component->asPanel()) return match;
      } else if (auto* match = dynamic_cast<T*>(component)) {
        return match;
      }
    }
    return nullptr;
  }

  template <class T>
  T& GetOrAdd() {
    T* existing = Get<T>();
    return existing ? *existing : Add<T>();
  }

  template <class T>
  std::vector<T*> GetAll() const {
    std::vector<T*> found;
    AppendAll(found);
    return found;
  }

  template <class T>
  std::vector<T*> GetAllInChildren(Search search = Search::ActiveOnly) {
    std::vector<T*> found;
    for (const SceneObject* object : Subtree(search)) object->AppendAll(found);
    return found;
  }

  template <class T>
  T* GetInChildren(Search search = Search::ActiveOnly) {
    for (const SceneObject* object : Subtree(search)) {
      if (T* match = object->Get<T>()) return match;
    }
    return nullptr;
  }

  // On this object or the nearest ancestor, active or not.
  template <class T>
  T* GetInParents() const {
    for (const SceneObject* object = this; object; object = object->parentObject) {
      if (T* match = object->Get<T>()) return match;
    }
    return nullptr;
  }

  const std::vector<Component*>& components() const { return ownComponents; }

  // Transform

  Vec3 localPosition() const { return translation; }
  Vec3 localScale() const { return scale; }
  Quat localRotation() const { return turn; }
  void SetLocalPosition(Vec3 value);
  void SetLocalScale(Vec3 value);
  void SetLocalScale(float value) { SetLocalScale(Vec3(value)); }
  void SetLocalRotation(Quat value);
  // Sets x and y and keeps z.
  void MoveTo(Vec2 local) { SetLocalPosition(Vec3(local, translation.z)); }

  Vec3 position() const { return placement().origin; }
  Quat rotation() const;
  Vec3 worldScale() const;
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);
  void RotateAround(Vec3 worldPivot, Vec3 axis, float degrees);

  const Placement& placement() const;
  // Asks memory for what placement() reads, ahead of a loop's turn for this object.
  void PrefetchPlacement() const { __builtin_prefetch(&cachedPlacement); }
  Vec3 ToWorld(Vec3 local) const { return placement().Point(local); }
  // An axis that is scaled to nothing answers 0.
  Vec3 ToLocal(Vec3 world) const;

 private:
  friend class World;

  SceneObject() = default;

  template <class T>
  void AppendAll(std::vector<T*>& found) const {
    for (Component* component : ownComponents) {
      if (auto* match = dynamic_cast<T*>(component)) found.push_back(match);
    }
  }

  void Adopt(Component* component);
  void DestroyNow(Component& component);
  std::vector<SceneObject*>& Siblings() const;
  void RefreshActive();
  void PropagateActive(std::vector<Component*>& affected);
  void InvalidatePlacement();

  SceneObject* parentObject = nullptr;
  std::vector<SceneObject*> childObjects;
  std::vector<Component*> ownComponents;
  Vec3 translation;
  Vec3 scale{1};
  Quat turn{1, 0, 0, 0};
  mutable Placement cachedPlacement;
  mutable bool placementStale = true;
  bool ownActive = true;
  bool active = false;
  // Held inactive, whatever its own state, while it is being built or torn down.
  bool building = false;
  bool destroying = false;
  bool persistent = false;
};

}  // namespace engine
