/*
 * Keeps the tree of scene objects: makes, moves, switches and destroys them, and works out where
 * they stand in the world. Creation, SetActive, SetParent and DestroyNow pass through
 * RefreshActive, which first settles the active flags down the tree and then runs the steps of the
 * affected components. World placements are cached; a change marks them stale down the subtree,
 * and placement works them out again when asked. Changes to the tree's shape or activity are
 * reported to Scenes.
 */
#include "engine/scene/scene_object.h"

#include <glm/ext/quaternion_common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <stdexcept>

#include "engine/base/frame_report.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

Vec3 DivideOrZero(Vec3 value, Vec3 divisor) {
  for (int axis = 0; axis < 3; ++axis) {
    value[axis] = divisor[axis] == 0 ? 0 : value[axis] / divisor[axis];
  }
  return value;
}

void AppendSubtree(SceneObject& object, SceneObject::Search search,
                   std::vector<SceneObject*>& found) {
  found.push_back(&object);
  for (SceneObject* child : object.children()) {
    // Unless all are asked for, a child that is switched off is left out with everything below it;
    // the object the search starts from is included either way.
    if (search == SceneObject::Search::All || child->activeSelf()) {
      AppendSubtree(*child, search, found);
    }
  }
}

}  // namespace

SceneObject& SceneObject::Create(std::string name, SceneObject* parent, const Builder& build) {
  if (parent && !parent->isAlive()) ThrowMissingReference();
  auto* object = new SceneObject();
  ++FrameReport::Current().objectsMade;
  object->name = std::move(name);
  object->parentObject = parent;
  object->layer = parent ? parent->layer : 0;
  object->Siblings().push_back(object);
  Scenes::NoteTreeChanged();
  if (build) {
    // Keeps the object inactive while the builder runs, so its components do not get OnCreate
    // before their fields are filled in; the RefreshActive at the end then runs the steps that are
    // due.
    object->building = true;
    try {
      build(*object);
    } catch (...) {
      object->DestroyNow();
      throw;
    }
    object->building = false;
  }
  object->RefreshActive();
  return *object;
}

SceneObject& SceneObject::AddChild(std::string childName, Vec2 position) {
  SceneObject& child = Create(std::move(childName), this);
  child.MoveTo(position);
  return child;
}

SceneObject::~SceneObject() {
  for (SceneObject* child : childObjects) delete child;
  for (Component* component : ownComponents) delete component;
}

void SceneObject::Destroy() { TheWorld().DestroyLater(*this); }

void SceneObject::DestroyNow() {
  if (!isAlive() || std::exchange(destroying, true)) return;
  // With destroying set, this switches the subtree off, so running components get OnDisable before
  // the first OnDestroy.
  RefreshActive();
  // A destruction step may move a child away to save it, as pooled sprites do, or add a new one.
  for (bool ranAny = true; std::exchange(ranAny, false);) {
    // The subtree is listed anew in each round, until a round finds no step to run. This reaches
    // children added by a step, while the IsUnder test passes over those moved away.
    for (SceneObject* object : Subtree(Search::All)) {
      for (Component* component : std::vector(object->ownComponents)) {
        if (component->destroying || (object != this && !object->IsUnder(*this))) continue;
        component->RunDestroyStep();
        ranAny = true;
      }
    }
  }
  if (!isAlive()) return;  // One of the steps destroyed an ancestor, which took this object along.
  for (SceneObject* object : Subtree(Search::All)) {
    object->MarkDestroyed();
    for (Component* component : object->ownComponents) component->MarkDestroyed();
  }
  // Must come before parentObject is cleared, as Siblings picks the list by it. Only the top is
  // unlinked: the descendants stay attached and are deleted by its destructor.
  std::erase(Siblings(), this);
  Scenes::NoteTreeChanged();
  parentObject = nullptr;
  TheWorld().Bury(this);
}

void SceneObject::DestroyNow(Component& component) {
  component.RunDestroyStep();
  // The step may have destroyed the whole object and this component with it, which leaves nothing
  // to unlink.
  if (!component.isAlive()) return;
  component.MarkDestroyed();
  std::erase(ownComponents, &component);
  Scenes::NoteTreeChanged();
  TheWorld().Bury(&component);
}

void SceneObject::Adopt(Component* component) {
  component->owner = this;
  ownComponents.push_back(component);
  Scenes::NoteTreeChanged();
  if (!isAlive()) component->MarkDestroyed();
  component->Refresh();
}

void SceneObject::SetActive(bool value) {
  if (ownActive == value) return;
  ownActive = value;
  RefreshActive();
}

void SceneObject::RefreshActive() {
  std::vector<Component*> affected;
  PropagateActive(affected);
  // Two passes, so that components switched on together have had OnCreate before the first of them
  // gets OnEnable.
  for (Component* component : affected) component->CreateIfDue();
  for (Component* component : affected) component->Refresh();
}

void SceneObject::PropagateActive(std::vector<Component*>& affected) {
  const bool shouldBeActive =
      ownActive && !building && !destroying && (!parentObject || parentObject->active);
  // Children depend on this object only through active, so when that stays the same there is
  // nothing to pass down.
  if (active == shouldBeActive) return;
  active = shouldBeActive;
  Scenes::NoteTreeChanged();
  for (SceneObject* child : childObjects) child->PropagateActive(affected);
  // Added after the children's, so a child's components run their steps before its parent's.
  affected.insert(affected.end(), ownComponents.begin(), ownComponents.end());
}

std::vector<SceneObject*>& SceneObject::Siblings() const {
  return parentObject ? parentObject->childObjects : TheWorld().roots;
}

void SceneObject::SetParent(SceneObject* newParent, Keep keep) {
  if (!isAlive() || newParent == parentObject) return;
  if (newParent && !newParent->isAlive()) ThrowMissingReference();
  if (newParent && (newParent == this || newParent->IsUnder(*this))) {
    throw std::invalid_argument("Cannot move '" + name + "' under itself.");
  }
  // Read before the link changes, since these go through the old parent.
  const Vec3 oldPosition = position();
  const Quat oldRotation = rotation();
  const Vec3 oldScale = worldScale();
  std::erase(Siblings(), this);
  parentObject = newParent;
  Siblings().push_back(this);
  Scenes::NoteTreeChanged();
  InvalidatePlacement();
  if (keep == Keep::World) {
    SetPosition(oldPosition);
    SetRotation(oldRotation);
    // A world scale of 6 under a parent of 3 becomes 2; an axis on which the parent's scale is 0
    // gets 0.
    SetLocalScale(newParent ? DivideOrZero(oldScale, newParent->worldScale()) : oldScale);
  }
  RefreshActive();
}

bool SceneObject::IsUnder(const SceneObject& ancestor) const {
  return parentObject && (parentObject == &ancestor || parentObject->IsUnder(ancestor));
}

SceneObject* SceneObject::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  for (SceneObject* child : childObjects) {
    if (child->name != path.substr(0, slash)) continue;
    if (slash == std::string_view::npos) return child;
    // When the rest of the path is not found under this child, the search goes on to a sibling of
    // the same name.
    if (SceneObject* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::vector<SceneObject*> SceneObject::Subtree(Search search) {
  std::vector<SceneObject*> found;
  AppendSubtree(*this, search, found);
  return found;
}

void SceneObject::SetLocalPosition(Vec3 value) {
  if (value == translation) return;
  translation = value;
  InvalidatePlacement();
}

void SceneObject::SetLocalScale(Vec3 value) {
  if (value == scale) return;
  scale = value;
  InvalidatePlacement();
}

void SceneObject::SetLocalRotation(Quat value) {
  if (value == turn) return;
  turn = value;
  InvalidatePlacement();
}

Quat SceneObject::rotation() const { return parentObject ? parentObject->rotation() * turn : turn; }

Vec3 SceneObject::worldScale() const {
  return parentObject ? parentObject->worldScale() * scale : scale;
}

void SceneObject::SetPosition(Vec3 world) {
  SetLocalPosition(parentObject ? parentObject->ToLocal(world) : world);
}

void SceneObject::SetRotation(Quat world) {
  // The conjugate is the inverse of a unit quaternion, so this solves parent * local = world for
  // local.
  SetLocalRotation(parentObject ? glm::conjugate(parentObject->rotation()) * world : world);
}

void SceneObject::RotateAround(Vec3 worldPivot, Vec3 axis, float degrees) {
  const Quat change = AngleAxis(degrees, axis);
  SetPosition(worldPivot + change * (position() - worldPivot));
  SetRotation(change * rotation());
}

void SceneObject::InvalidatePlacement() {
  // The descendants of a stale object are stale already.
  if (std::exchange(placementStale, true)) return;
  for (SceneObject* child : childObjects) child->InvalidatePlacement();
}

const Placement& SceneObject::placement() const {
  if (!std::exchange(placementStale, false)) return cachedPlacement;
  Placement local{translation, {scale.x, 0, 0}, {0, scale.y, 0}, {0, 0, scale.z}};
  if (turn != Quat(1, 0, 0, 0)) {
    local = {translation, turn * local.axisX, turn * local.axisY, turn * local.axisZ};
  }
  if (!parentObject) return cachedPlacement = local;
  // Asking the parent freshens the ancestors too, so a fresh object does not sit under a stale
  // one; InvalidatePlacement relies on this when it stops early.
  const Placement& outer = parentObject->placement();
  return cachedPlacement = {outer.Point(local.origin), outer.Direction(local.axisX),
                            outer.Direction(local.axisY), outer.Direction(local.axisZ)};
}

// Undoes the placement from the outside in: ancestors, translation, turn, scale. With no parent or
// turn, translation 10 and scale 2, 14 becomes (14 - 10) / 2 = 2; an axis scaled to 0 gives 0.
Vec3 SceneObject::ToLocal(Vec3 world) const {
  const Vec3 inParent = parentObject ? parentObject->ToLocal(world) : world;
  return DivideOrZero(glm::conjugate(turn) * (inParent - translation), scale);
}

}  // namespace engine
