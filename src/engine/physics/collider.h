#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

// A volume in its object's own space.
class Collider : public Component {
 public:
  Vec3 center;
  // A trigger reports what enters and leaves it.
  bool isTrigger = false;
};

// Its face towards the camera is also what takes taps.
class BoxCollider : public Collider {
 public:
  Rect face() const { return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y}; }

  Vec3 size{1};
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
};

}  // namespace engine
