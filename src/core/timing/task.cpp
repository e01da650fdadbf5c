/*
 * Runs a routine inside a wrapper routine that adds pausing, stopping, an owner check and an end
 * event. Stop, Pause and Unpause just set flags in the shared TaskState; CallWrapper, started on
 * the TaskManager, reads them between steps and yields the waits that the inner routine asks for.
 * The wrapper shares ownership of the state, so it carries on when the Task handles are gone.
 */
#include "core/timing/task.h"

#include <utility>

namespace Jorvu {

using engine::Routine;
using engine::Wait;

struct TaskManager::TaskState {
  static Routine CallWrapper(std::shared_ptr<TaskState> self);

  // The first test is for tasks made without an owner, which must not count as orphaned.
  bool ownerIsGone() const { return owner && !*owner; }
  const Wait* Advance();

  engine::Event<bool> Finished;
  Routine routine;
  engine::Lifeline owner;
  bool running = false;
  bool paused = false;
  bool stopped = false;
  // True just while the routine's own code is running a step, so that Start can tell a call from
  // inside it.
  bool advancing = false;
};

// When a step throws, the flags are reset first, so that Running answers false afterwards. The
// error then leaves CallWrapper before it reaches the Finished event.
const Wait* TaskManager::TaskState::Advance() {
  advancing = true;
  try {
    const Wait* wait = routine.Step();
    advancing = false;
    return wait;
  } catch (...) {
    advancing = running = false;
    throw;
  }
}

Routine TaskManager::TaskState::CallWrapper(std::shared_ptr<TaskState> self) {
  while (self->running && !self->ownerIsGone()) {
    // Stays in force while paused: the wrapper idles frame by frame and the routine is not
    // stepped.
    Wait wait = Wait::NextFrame();
    if (!self->paused) {
      const Wait* next = self->Advance();
      if (!next) break;
      wait = *next;
    }
    // The replacement condition turns false once the owner is gone, which ends the wait and lets
    // the loop's own check close the task. It keeps a copy of the old condition, as wait is
    // overwritten.
    if (wait.kind == Wait::Kind::While) {
      // The condition may read the owner too.
      wait =
          Wait::While([self, poll = wait.keepWaiting] { return !self->ownerIsGone() && poll(); });
    }
    co_yield wait;
  }
  // Still set when the routine ran to its end, so it is cleared before the event and a handler
  // that asks Running gets false.
  self->running = false;
  self->Finished(self->stopped || self->ownerIsGone());
}

std::shared_ptr<TaskManager::TaskState> TaskManager::CreateTask(Routine routine) {
  auto state = std::make_shared<TaskState>();
  state->routine = std::move(routine);
  return state;
}

Task::Task(Routine routine, bool autoStart) : state(TaskManager::CreateTask(std::move(routine))) {
  if (autoStart) Start();
}

Task::Task(const engine::Object& owner, Routine routine, bool autoStart)
    : Task(std::move(routine), false) {
  // The delegated constructor is told not to start, because the first step runs within Start and
  // the owner must be known by then.
  state->owner = owner.lifeline();
  if (autoStart) Start();
}

void Task::Start() {
  if (!state) return;
  state->running = true;
  // A routine that starts its own task is being driven already.
  if (state->advancing) return;
  TaskManager::instance().StartRoutine(TaskManager::TaskState::CallWrapper(state));
}

void Task::Stop() {
  if (!state) return;
  state->running = false;
  state->stopped = true;
}

void Task::Pause() {
  if (state) state->paused = true;
}

void Task::Unpause() {
  if (state) state->paused = false;
}

bool Task::Running() const { return state && state->running && !state->ownerIsGone(); }
bool Task::Paused() const { return state && state->paused; }

engine::Event<bool>& Task::Finished() {
  // An empty task gets a state with an empty routine, so that there is an event to return; the
  // handle tests as true from then on.
  if (!state) state = TaskManager::CreateTask({});
  return state->Finished;
}

namespace TaskUtil {

Task DelayCall(float delay, engine::Callback<> action, bool realtime) {
  return Task(realtime ? WaitRealtime(delay, std::move(action))
                       : WaitTime(delay, std::move(action)));
}

// The parameters are values because the coroutine uses them after the wait, when the caller's own
// may be gone.
Routine WaitTime(float delay, engine::Callback<> action) {
  co_yield Wait::Seconds(delay);
  action();
}

Routine WaitRealtime(float delay, engine::Callback<> action) {
  co_yield Wait::RealSeconds(delay);
  action();
}

}  // namespace TaskUtil
}  // namespace Jorvu
