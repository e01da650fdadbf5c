/*
 * Finds which colliders of other objects overlap the listener's own at a fixed step and reports
 * the changes since the step before. OnFixedStep compares the fresh contacts with the stored ones,
 * exits before enters. Overlap turns both colliders into world-space volumes, then measures a
 * distance when one is a sphere or looks for a separating axis when both are boxes.
 */
#include "engine/physics/trigger_listener.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/scene/scenes.h"

namespace engine {
namespace {

// A collider in the world: a box without a radius, or a sphere as a radius around an empty box.
struct Volume {
  explicit Volume(const Collider& collider) : center(collider.object().ToWorld(collider.center)) {
    const Quat rotation = collider.object().rotation();
    axes = {rotation * Vec3(1, 0, 0), rotation * Vec3(0, 1, 0), rotation * Vec3(0, 0, 1)};
    const Vec3 scale = glm::abs(collider.object().worldScale());
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
      extents = glm::abs(box->size) * scale / 2.f;
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
      // The largest scale keeps it a sphere under uneven scaling: radius 0.5 at scale (1, 2, 3)
      // gives 1.5.
      radius = sphere->radius * std::max({scale.x, scale.y, scale.z});
    }
  }

  // How far the box reaches from its centre along a direction.
  float ReachAlong(Vec3 direction) const {
    float reach = 0;
    // A cube with extents of 0.5, turned by 45 degrees about z, reaches 2 * 0.5 * 0.707, about
    // 0.71, along x.
    for (int i = 0; i < 3; ++i) reach += extents[i] * std::abs(glm::dot(axes[i], direction));
    return reach;
  }

  float DistanceTo(Vec3 point) const {
    Vec3 outside;
    for (int i = 0; i < 3; ++i) {
      outside[i] = std::max(0.f, std::abs(glm::dot(point - center, axes[i])) - extents[i]);
    }
    return glm::length(outside) - radius;
  }

  Vec3 center;
  std::array<Vec3, 3> axes;
  Vec3 extents;
  float radius = 0;
};

// Two boxes are apart exactly when a face's normal, or that of an edge of each, separates them.
bool BoxesOverlap(const Volume& a, const Volume& b) {
  const auto separates = [&](Vec3 axis) {
    // Near-parallel edges have a cross product close to zero, whose direction is mere rounding
    // noise. Other axes need no normalising, as both sides grow with the axis's length.
    return glm::dot(axis, axis) > 1e-6f &&
           std::abs(glm::dot(b.center - a.center, axis)) > a.ReachAlong(axis) + b.ReachAlong(axis);
  };
  for (const Vec3& edgeA : a.axes) {
    for (const Vec3& edgeB : b.axes) {
      if (separates(edgeA) || separates(edgeB) || separates(glm::cross(edgeA, edgeB))) return false;
    }
  }
  return true;
}

bool Contains(const std::vector<Ref<Collider>>& colliders, const Collider* collider) {
  return std::find(colliders.begin(), colliders.end(), collider) != colliders.end();
}

}  // namespace

bool Overlap(const Collider& a, const Collider& b) {
  const Volume first(a), second(b);
  // Touching counts as overlap: for spheres of radius 1 and 0.5 with centres 1.5 apart, 1.5 - 0.5
  // <= 1 holds.
  if (first.radius > 0) return second.DistanceTo(first.center) <= first.radius;
  if (second.radius > 0) return first.DistanceTo(second.center) <= second.radius;
  return BoxesOverlap(first, second);
}

std::vector<Ref<Collider>> TriggerListener::FindContacts() const {
  const std::vector<Collider*> own = object().GetAll<Collider>();
  std::vector<Ref<Collider>> contacts;
  for (Collider* other : Scenes::FindAll<Collider>()) {
    const auto touches = [other](const Collider* mine) {
      return mine->enabled() && (mine->isTrigger || other->isTrigger) && Overlap(*mine, *other);
    };
    if (other->enabled() && &other->object() != &object() &&
        std::any_of(own.begin(), own.end(), touches)) {
      contacts.push_back(other);
    }
  }
  return contacts;
}

void TriggerListener::OnFixedStep() {
  const std::vector<Ref<Collider>> now = FindContacts();
  // Stored before any callback runs: one that disables this component clears the list through
  // OnDisable, and a later store would undo that. The loops walk local copies, which the clearing
  // leaves alone.
  const std::vector<Ref<Collider>> before = std::exchange(touching, now);
  for (const Ref<Collider>& other : before) {
    if (other && isActiveAndEnabled() && !Contains(now, other)) OnTriggerExit(*other);
  }
  for (const Ref<Collider>& other : now) {
    if (other && isActiveAndEnabled() && !Contains(before, other)) OnTriggerEnter(*other);
  }
}

}  // namespace engine
