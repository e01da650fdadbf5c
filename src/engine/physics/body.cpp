/*
 * Registers Integrate with the physics phase while the component is enabled. Integrate never reads
 * the sleeping flag: a sleeping body rests because Sleep zeroes both velocities.
 */
#include "engine/physics/body.h"

#include "engine/base/time.h"
#include "engine/loop/application.h"
#include "engine/scene/scene_object.h"

namespace engine {

void Body2D::SetVelocity(Vec2 value) {
  linear = value;
  WakeUp();
}

void Body2D::SetAngularVelocity(float value) {
  angular = value;
  WakeUp();
}

void Body2D::Sleep() {
  linear = {};
  angular = 0;
  sleeping = true;
}

void Body2D::OnEnable() { Application::On(Phase::Physics).Add({this, &Body2D::Integrate}); }
void Body2D::OnDisable() { Application::On(Phase::Physics).Remove({this, &Body2D::Integrate}); }

void Body2D::Integrate() {
  SceneObject& moved = object();
  if (linear != Vec2()) moved.SetPosition(moved.position() + Vec3(linear * Time::kFixedStep, 0));
  if (angular != 0) {
    // Multiplied from the left, so the turn is about the fixed z axis, not the object's own.
    moved.SetRotation(AngleAxis(angular * Time::kFixedStep, {0, 0, 1}) * moved.rotation());
  }
}

}  // namespace engine
