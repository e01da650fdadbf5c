/*
 * Steps started routines as their waits end. Start runs the first step at once, RunFrame polls the
 * waits other than those for the end of the frame, and RunEndOfFrame takes those and then drops
 * what has stopped. A step that fails ends its own routine and leaves the others running.
 */
#include "engine/scene/routine_runner.h"

#include "engine/base/log.h"
#include "engine/base/time.h"

namespace engine {

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
  auto running = std::make_shared<RunningRoutine>();
  running->routine = std::move(routine);
  running->owner = owner;
  routines.push_back(running);
  Advance(*running);
  return RoutineHandle(running);
}

void RoutineRunner::StopAllOf(const Component& owner) {
  for (const auto& running : routines) {
    if (running->owner == &owner) running->stopped = true;
  }
}

void RoutineRunner::Advance(RunningRoutine& running) {
  const bool succeeded = Guarded([&] {
    do {
      // The wait lies in the coroutine's promise, so the pointer holds only until the next Step. A
      // While whose condition is already false goes straight on to the next step; isRunning is
      // asked again after the condition, which may itself have stopped the routine.
      running.wait = running.routine.Step();
    } while (running.wait && running.isRunning() && running.wait->kind == Wait::Kind::While &&
             !running.wait->keepWaiting() && running.isRunning());
  });
  if (!succeeded || !running.wait) {
    running.stopped = true;
    return;
  }
  const bool gameTime = running.wait->kind == Wait::Kind::Seconds;
  running.dueTime = (gameTime ? Time::time() : Time::unscaledTime()) + running.wait->seconds;
  running.waitBeganInFrame = Time::frameCount();
}

bool RoutineRunner::IsDue(const RunningRoutine& running) {
  // Without it, rounding would make sixty frames of 1/60 s fall just short of a second.
  constexpr double kTolerance = 1e-5;
  // A routine stepped in this frame is not due again in it, so NextFrame cannot end in the frame
  // where it began.
  if (running.waitBeganInFrame == Time::frameCount()) return false;
  switch (running.wait->kind) {
    case Wait::Kind::NextFrame: return true;
    case Wait::Kind::Seconds: return Time::time() + kTolerance >= running.dueTime;
    case Wait::Kind::RealSeconds: return Time::unscaledTime() + kTolerance >= running.dueTime;
    case Wait::Kind::While: return !running.wait->keepWaiting();
    case Wait::Kind::EndOfFrame: break;
  }
  return false;
}

void RoutineRunner::RunFrame() {
  // The count is taken first and the list read by index, since a step may start routines and so
  // make the vector grow; those have had their first step in Start.
  for (size_t i = 0, count = routines.size(); i < count; ++i) {
    RunningRoutine& running = *routines[i];
    if (!running.isRunning()) continue;
    bool due = false;
    if (!Guarded([&] { due = IsDue(running); })) running.stopped = true;
    if (due && running.isRunning()) Advance(running);
  }
}

void RoutineRunner::RunEndOfFrame() {
  for (size_t i = 0, count = routines.size(); i < count; ++i) {
    RunningRoutine& running = *routines[i];
    // The frame number is not compared here: a wait that began earlier in this frame ends with it.
    if (running.isRunning() && running.wait->kind == Wait::Kind::EndOfFrame) Advance(running);
  }
  // Freeing a routine runs its locals' destructors, which must find the list in order.
  const auto all = routines;
  std::erase_if(routines, [](const auto& running) { return !running->isRunning(); });
}

}  // namespace engine
