#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

// Moves and turns its object in the world's x-y plane after each fixed step. Nothing pushes it: it
// goes where its velocities say.
class Body2D : public Component {
 public:
  Vec2 velocity() const { return linear; }
  // Either wakes the body. The second is in degrees a second, counter-clockwise.
  void SetVelocity(Vec2 value);
  void SetAngularVelocity(float value);

  // A body that falls asleep loses its velocities.
  void Sleep();
  void WakeUp() { sleeping = false; }
  bool isSleeping() const { return sleeping; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Integrate();

  Vec2 linear;
  float angular = 0;
  bool sleeping = false;
};

}  // namespace engine
