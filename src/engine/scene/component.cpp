/*
 * Moves a component between its steps by comparing what its flags and its object call for with the
 * state it is in. Enabling, activation and destruction all meet in Refresh, which keeps the steps
 * in order.
 */
#include "engine/scene/component.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"

namespace engine {

void Component::SetEnabled(bool value) {
  if (ownEnabled == value) return;
  ownEnabled = value;
  if (owner) Refresh();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!isAlive() || !owner->activeInHierarchy()) return {};
  startedRoutines = true;
  return TheWorld().routines.Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
  if (std::exchange(startedRoutines, false)) TheWorld().routines.StopAllOf(*this);
}

void Component::DestroyComponent() { TheWorld().DestroyLater(*this); }

void Component::CreateIfDue() {
  if (created || destroying || !owner->activeInHierarchy()) return;
  created = true;
  Guarded([this] { OnCreate(); });
}

void Component::Refresh() {
  CreateIfDue();
  if (!owner->activeInHierarchy()) StopAllRoutines();
  const bool shouldRun = created && ownEnabled && !destroying && owner->activeInHierarchy();
  if (running == shouldRun) return;
  // Set before the step runs, so that a SetEnabled called inside OnEnable or OnDisable compares
  // against the new state.
  running = shouldRun;
  Scenes::NoteTreeChanged();
  running ? TheWorld().Schedule(*this) : TheWorld().NoteStopped();
  Guarded([this] { running ? OnEnable() : OnDisable(); });
}

void Component::RunDestroyStep() {
  // The flag goes up first, which makes Refresh run OnDisable ahead of OnDestroy and turns a
  // repeated call away.
  if (std::exchange(destroying, true)) return;
  Refresh();
  if (created) Guarded([this] { OnDestroy(); });
  StopAllRoutines();
}

}  // namespace engine
