/*
 * Drives a coroutine, and those nested in it, from one wait to the next. Each yield leaves a Wait
 * or an inner Routine in the promise, where Step finds it after the resume.
 */
#include "engine/scene/routine.h"

#include "engine/scene/routine_runner.h"

namespace engine {

Wait Wait::While(std::function<bool()> keepWaiting) {
  Wait wait(Kind::While, 0);
  wait.keepWaiting = std::move(keepWaiting);
  return wait;
}

Wait Wait::For(std::shared_ptr<CustomWait> condition) {
  return While([condition = std::move(condition)] { return condition->keepWaiting(); });
}

std::suspend_always Routine::promise_type::yield_value(Wait next) {
  wait = std::move(next);
  return {};
}

std::suspend_always Routine::promise_type::yield_value(Routine next) {
  inner = std::make_unique<Routine>(std::move(next));
  return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
  // The old coroutine passes to other and is destroyed along with it.
  std::swap(handle, other.handle);
  return *this;
}

Routine::~Routine() {
  if (handle) handle.destroy();
}

const Wait* Routine::Step() {
  while (handle && !handle.done()) {
    promise_type& promise = handle.promise();
    if (promise.inner) {
      if (const Wait* wait = promise.inner->Step()) return wait;
      promise.inner.reset();
    }
    handle.resume();
    // A yielded routine is stepped in the same call, by going round again, and its end resumes the
    // outer one without a wait between.
    if (!handle.done() && !promise.inner) return &promise.wait;
  }
  return nullptr;
}

bool RoutineHandle::isRunning() const {
  const auto routine = running.lock();
  return routine && routine->isRunning();
}

void RoutineHandle::Stop() {
  if (const auto routine = running.lock()) routine->stopped = true;
}

}  // namespace engine
