#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace engine {

// A started routine with the wait that it is in.
struct RunningRoutine {
  bool isRunning() const { return !stopped && owner; }

  Routine routine;
  Ref<Component> owner;
  const Wait* wait = nullptr;
  // When a wait for seconds ends, on the clock that it counts.
  double dueTime = 0;
  int waitBeganInFrame = 0;
  bool stopped = false;
};

// Steps all routines of the run, in the order they were started. A stopped routine is only marked,
// and freed between passes, so a routine can stop itself or destroy its owner while it runs.
class RoutineRunner {
 public:
  RoutineHandle Start(Component& owner, Routine routine);
  void StopAllOf(const Component& owner);
  void RunFrame();
  void RunEndOfFrame();

 private:
  static void Advance(RunningRoutine& running);
  static bool IsDue(const RunningRoutine& running);

  std::vector<std::shared_ptr<RunningRoutine>> routines;
};

}  // namespace engine
