#pragma once

#include <memory>

#include "core/scene/singletons.h"
#include "engine/base/callback.h"
#include "engine/scene/routine.h"

namespace Jorvu {

// The component on which every Task runs. It outlives scene changes, and so do the tasks.
class TaskManager : public SingletonMB<TaskManager> {
 public:
  struct TaskState;

  static std::shared_ptr<TaskState> CreateTask(engine::Routine routine);
};

// A routine that can be paused and stopped, and that reports its end. A Task is a handle: copies
// name the same routine, dropping the last one leaves it running, and an empty one ignores every
// call. A pause or a stop takes effect between steps, when the wait in progress has ended.
class Task {
 public:
  // The argument tells whether Stop ended the task.
  using FinishedHandler = engine::Callback<bool>;

  Task() = default;
  explicit Task(engine::Routine routine, bool autoStart = true);
  // For a routine that uses its owner: once the owner is destroyed, the task counts as stopped.
  Task(const engine::Object& owner, engine::Routine routine, bool autoStart = true);

  explicit operator bool() const { return state != nullptr; }

  // The routine's first step runs before this returns.
  void Start();
  void Stop();
  void Pause();
  void Unpause();
  bool Running() const;
  bool Paused() const;

  // Raised once, but not when the routine ends with an exception.
  engine::Event<bool>& Finished();

 private:
  std::shared_ptr<TaskManager::TaskState> state;
};

namespace TaskUtil {

// Calls the action once after the delay, in game time unless realtime is set. Stopping the task, or
// destroying the action's receiver, cancels the call.
Task DelayCall(float delay, engine::Callback<> action, bool realtime = false);

engine::Routine WaitTime(float delay, engine::Callback<> action);
engine::Routine WaitRealtime(float delay, engine::Callback<> action);

}  // namespace TaskUtil

}  // namespace Jorvu
