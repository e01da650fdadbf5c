#pragma once

#include <vector>

#include "engine/physics/collider.h"

namespace engine {

// Whether two box or sphere colliders share a point of the world.
bool Overlap(const Collider& a, const Collider& b);

// The base of a component that is told, at the fixed steps, when a collider of another object
// begins or ceases to overlap one of its own object's. One of the two must be a trigger. Contacts
// are looked for only where something listens, so a scene without listeners pays nothing.
class TriggerListener : public Component {
 protected:
  virtual void OnTriggerEnter(Collider& other) = 0;
  // Also when the other is switched off, but not when it is destroyed.
  virtual void OnTriggerExit(Collider& other) = 0;

  void OnFixedStep() override;
  void OnDisable() override { touching.clear(); }

 private:
  std::vector<Ref<Collider>> FindContacts() const;

  std::vector<Ref<Collider>> touching;
};

}  // namespace engine
