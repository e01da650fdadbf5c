#pragma once

#include <vector>

#include "core/collections/wrappers.h"
#include "engine/base/callback.h"
#include "engine/physics/trigger_listener.h"

namespace Jorvu {

// Turns the trigger contacts of its object into events that a template can wire up.
class ColliderEventProxy : public engine::TriggerListener {
 public:
  engine::Event<> onTriggerEnter;
  engine::Event<> onTriggerExit;

 private:
  void OnTriggerEnter(engine::Collider&) override { onTriggerEnter(); }
  void OnTriggerExit(engine::Collider&) override { onTriggerExit(); }
};

// Carries the settings with which a tool simplifies a collider's outline. It does nothing in a
// running game.
class PolygonColliderOptimizer : public engine::Component {
 public:
  engine::Ref<engine::Collider> coll;
  std::vector<Vector2List> paths;
  double tolerance = 0;
};

}  // namespace Jorvu
