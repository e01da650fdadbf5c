#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// The base of a wait condition with state of its own, polled once a frame.
class CustomWait {
 public:
  virtual ~CustomWait() = default;
  virtual bool keepWaiting() = 0;
};

// What a routine hands the engine between two of its steps. It holds no progress, so one wait can
// be yielded again and again.
class Wait {
 public:
  enum class Kind { NextFrame, EndOfFrame, Seconds, RealSeconds, While };

  Wait() = default;
  static Wait NextFrame() { return {}; }
  static Wait EndOfFrame() { return {Kind::EndOfFrame, 0}; }
  // Game time, which the time scale stretches.
  static Wait Seconds(float seconds) { return {Kind::Seconds, seconds}; }
  static Wait RealSeconds(float seconds) { return {Kind::RealSeconds, seconds}; }
  // Polls at once and then every frame, until the answer is false.
  static Wait While(std::function<bool()> keepWaiting);
  static Wait For(std::shared_ptr<CustomWait> condition);

  Kind kind = Kind::NextFrame;
  float seconds = 0;
  std::function<bool()> keepWaiting;

 private:
  Wait(Kind kind, float seconds) : kind(kind), seconds(seconds) {}
};

// Timed steps, written as a coroutine that yields a Wait, or another Routine to run to its end:
//
//   Routine Blink() { for (;;) { Toggle(); co_yield Wait::Seconds(0.5f); } }
//
// Nothing runs until it is stepped, normally by Component::StartRoutine. Take arguments by value.
// GCC 12 destroys the captures of a lambda written inside a co_yield twice: name it first.
class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(Wait next);
    std::suspend_always yield_value(Routine next);
    void return_void() {}
    void unhandled_exception() { throw; }

    Wait wait;
    std::unique_ptr<Routine> inner;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  // Runs up to the next wait and answers it, or null when the routine has ended. An exception ends
  // the routine and reaches the caller.
  const Wait* Step();

 private:
  using Handle = std::coroutine_handle<promise_type>;
  explicit Routine(Handle handle) : handle(handle) {}

  Handle handle;
};

struct RunningRoutine;

// Names a started routine. Dropping the handle leaves the routine running.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RunningRoutine> running) : running(std::move(running)) {}

  bool isRunning() const;
  // The routine is never stepped again. It may call this on itself.
  void Stop();

 private:
  std::weak_ptr<RunningRoutine> running;
};

}  // namespace engine
