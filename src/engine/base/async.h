#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/log.h"

namespace engine {

// The outcome of work that ends later on the main thread: a value or an error. It is a handle, so
// the worker keeps one copy to end it and hands another to its caller. A routine awaits it with
// Wait::While(work.pending()).
template <class T = std::monostate>
class Async {
 public:
  bool isDone() const { return state->value || state->error; }
  std::function<bool()> pending() const {
    return [work = *this] { return !work.isDone(); };
  }

  // Throws the work's error, or std::logic_error while it goes on.
  const T& Get() const {
    if (state->error) std::rethrow_exception(state->error);
    if (!state->value) throw std::logic_error("The work has not ended yet.");
    return *state->value;
  }

  // The step runs when the work ends, or at once if it has. It must own all that it captures.
  void Then(std::function<void(const Async&)> step) const {
    state->steps.push_back(std::move(step));
    if (isDone()) RunSteps();
  }

  // Only the first of these two calls counts.
  void Complete(T value = {}) const {
    if (!isDone()) state->value = std::move(value);
    RunSteps();
  }
  void Fail(std::exception_ptr error) const {
    if (!isDone()) state->error = std::move(error);
    RunSteps();
  }

 private:
  struct State {
    std::optional<T> value;
    std::exception_ptr error;
    std::vector<std::function<void(const Async&)>> steps;
  };

  void RunSteps() const {
    const Async work = *this;  // A step may drop this handle.
    for (const auto& step : std::exchange(state->steps, {})) Guarded([&] { step(work); });
  }

  std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace engine
