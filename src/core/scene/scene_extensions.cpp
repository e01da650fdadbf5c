/*
 * Helpers that switch, find, move and scale the scene object passed in, and keep no state between
 * calls. Two sets share names but judge differently: SceneObjectExtension goes by the object's own
 * active flag, while TransformExtension asks for the state in the hierarchy first and then hands
 * over to the former. The one-axis setters read a whole vector, replace one coordinate through
 * With and write it back.
 */
#include "core/scene/scene_extensions.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/clip/clip_player.h"
#include "engine/physics/collider.h"

namespace Jorvu {

using engine::SceneObject;
using engine::Vec3;

std::vector<SceneObject*> detail::ActiveSearch(ObjectArg x) {
  return x->activeInHierarchy() ? x->Subtree() : std::vector<SceneObject*>();
}

namespace SceneObjectExtension {

void ToggleActive(ObjectArg x, bool active) {
  if (x->activeSelf() != active) x->SetActive(active);
}

void ToggleActive(ObjectArg x) { ToggleActive(x, !x->activeSelf()); }

void Flush(ObjectArg x) {
  ToggleActive(x, false);
  ToggleActive(x, true);
}

std::string GetFullName(ObjectArg x) {
  return x->parent() ? GetFullName(x->parent()) + "/" + x->name : x->name;
}

SceneObject* FindSceneObject(ObjectArg x, std::string_view name) {
  // A path match wins. The search after it starts with x itself, so an active x that bears the
  // name is returned before its descendants.
  if (SceneObject* atPath = x->Find(name)) return atPath;
  for (SceneObject* object : detail::ActiveSearch(x)) {
    if (object->name == name) return object;
  }
  return nullptr;
}

void SetLayer(ObjectArg x, int layer) {
  // Set apart from the loop, which runs over nothing when x is inactive in the hierarchy.
  x->layer = layer;
  for (SceneObject* object : detail::ActiveSearch(x)) object->layer = layer;
}

}  // namespace SceneObjectExtension

namespace TransformExtension {
namespace {

enum Axis { X, Y, Z };

constexpr float kNearestLookSquared = 0.1f;

Vec3 With(Vec3 vector, Axis axis, float value) {
  vector[axis] = value;
  return vector;
}

void SetEuler(ObjectArg tf, Axis axis, float degrees) {
  tf->SetRotation(engine::FromEuler(With(engine::ToEuler(tf->rotation()), axis, degrees)));
}

}  // namespace

void ToggleActive(ObjectArg tf, bool active) {
  // Under a parent that is off, a request to switch off ends here and leaves the object's own flag
  // as it was, so an object whose flag is on comes back with its parent.
  if (tf->activeInHierarchy() != active) SceneObjectExtension::ToggleActive(tf, active);
}

void ToggleActive(ObjectArg tf) { ToggleActive(tf, !tf->activeInHierarchy()); }

void Flush(ObjectArg tf) {
  ToggleActive(tf, false);
  ToggleActive(tf, true);
}

void SetLayer(ObjectArg tf, int layer) {
  for (SceneObject* object : tf->Subtree(SceneObject::Search::All)) object->layer = layer;
}

void SetPositionX(ObjectArg tf, float v) { tf->SetPosition(With(tf->position(), X, v)); }
void SetPositionY(ObjectArg tf, float v) { tf->SetPosition(With(tf->position(), Y, v)); }
void SetPositionZ(ObjectArg tf, float v) { tf->SetPosition(With(tf->position(), Z, v)); }
void AddPosition(ObjectArg tf, Vec3 v) { tf->SetPosition(tf->position() + v); }

void SetLocalPositionX(ObjectArg tf, float v) {
  tf->SetLocalPosition(With(tf->localPosition(), X, v));
}
void SetLocalPositionY(ObjectArg tf, float v) {
  tf->SetLocalPosition(With(tf->localPosition(), Y, v));
}
void SetLocalPositionZ(ObjectArg tf, float v) {
  tf->SetLocalPosition(With(tf->localPosition(), Z, v));
}
void AddLocalPosition(ObjectArg tf, Vec3 v) { tf->SetLocalPosition(tf->localPosition() + v); }

void SetLocalScaleX(ObjectArg tf, float v) { tf->SetLocalScale(With(tf->localScale(), X, v)); }
void SetLocalScaleY(ObjectArg tf, float v) { tf->SetLocalScale(With(tf->localScale(), Y, v)); }
void SetLocalScaleZ(ObjectArg tf, float v) { tf->SetLocalScale(With(tf->localScale(), Z, v)); }
void AddLocalScale(ObjectArg tf, Vec3 v) { tf->SetLocalScale(tf->localScale() + v); }

void SetRotationX(ObjectArg tf, float v) { SetEuler(tf, X, v); }
void SetRotationY(ObjectArg tf, float v) { SetEuler(tf, Y, v); }
void SetRotationZ(ObjectArg tf, float v) { SetEuler(tf, Z, v); }

engine::Quat LookRotation(ObjectArg tf, Vec3 targetPos) {
  const Vec3 way = targetPos - tf->position();
  // Compares squared lengths: a target 0.3 away gives 0.09 and the identity, one 0.4 away gives
  // 0.16 and a real rotation. The negated test also sends NaN to the identity.
  if (!(glm::dot(way, way) > kNearestLookSquared)) return {1, 0, 0, 0};
  return engine::LookRotation(way, tf->rotation() * Vec3(0, 1, 0));
}

void ScaleAround(ObjectArg tf, Vec3 pivot, Vec3 scale) {
  // Read before the scale is overwritten, since the move needs the ratio of new to old. With the
  // pivot at 2, the object at 4 and x going from 1 to 3, it lands at 2 + 2 * 3 = 8.
  const float before = tf->localScale().x;
  tf->SetLocalScale(scale);
  if (before != 0) tf->SetLocalPosition(pivot + (tf->localPosition() - pivot) * (scale.x / before));
}

Vec3 GetCenterPosition(ObjectArg tf) {
  const engine::Collider* collider = tf->Get<engine::SphereCollider>();
  // A sphere wins over a box; with neither, the result is the plain position.
  if (!collider) collider = tf->Get<engine::BoxCollider>();
  return tf->position() + (collider ? collider->center : Vec3(0));
}

std::vector<std::string> GetAnimationNames(ObjectArg tf) {
  auto* player = tf->Get<engine::ClipPlayer>();
  return player ? player->clipNames() : std::vector<std::string>();
}

}  // namespace TransformExtension

}  // namespace Jorvu
