#pragma once

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/async.h"
#include "engine/base/callback.h"
#include "engine/base/per_run.h"
#include "engine/base/time.h"

// Wraps pending work so that listeners hear of its start and its successful end. The outcome passes
// through, unless a listener throws: that error then becomes the outcome.
namespace Jorvu::AsyncTaskExtension {

// Listeners in the order they were added. Unlike an engine::Event it may be changed from any
// thread, and it lets a listener's error through. A timed end also passes the seconds it took.
template <class... Args>
class LogEvent {
 public:
  void Add(engine::Callback<Args...> listener) {
    const std::lock_guard lock(mutex);
    listeners.push_back(std::move(listener));
  }

  void Remove(const engine::Callback<Args...>& listener) {
    const std::lock_guard lock(mutex);
    std::erase(listeners, listener);
  }

  void operator()(Args... args) {
    std::unique_lock lock(mutex);
    const auto called = listeners;
    lock.unlock();
    for (const auto& listener : called) listener(args...);
  }

 private:
  std::mutex mutex;
  std::vector<engine::Callback<Args...>> listeners;
};

namespace detail {

struct Events {
  LogEvent<const std::string&> start, finish, timedStart;
  LogEvent<const std::string&, double> timedFinish;
};

template <class T, class Finish>
engine::Async<T> Report(const engine::Async<T>& task, LogEvent<const std::string&>& start,
                        const std::string& message, Finish finish) {
  const engine::Async<T> reported;
  try {
    start(message);
    task.Then([reported, finish](const engine::Async<T>& ended) {
      try {
        const T& result = ended.Get();
        finish();
        reported.Complete(result);
      } catch (...) {
        reported.Fail(std::current_exception());
      }
    });
  } catch (...) {
    reported.Fail(std::current_exception());
  }
  return reported;
}

}  // namespace detail

inline auto& OnStartLog() { return engine::PerRun<detail::Events>().start; }
inline auto& OnFinishLog() { return engine::PerRun<detail::Events>().finish; }
inline auto& OnStartTimeLog() { return engine::PerRun<detail::Events>().timedStart; }
inline auto& OnFinishTimeLog() { return engine::PerRun<detail::Events>().timedFinish; }

template <class T>
engine::Async<T> WithLog(const engine::Async<T>& task, const std::string& message) {
  return detail::Report(task, OnStartLog(), message, [message] { OnFinishLog()(message); });
}

template <class T>
engine::Async<T> WithTimeLog(const engine::Async<T>& task, const std::string& message) {
  return detail::Report(task, OnStartTimeLog(), message,
                        [message, began = engine::Clock::UtcNow()] {
                          OnFinishTimeLog()(message, engine::Clock::UtcNow() - began);
                        });
}

}  // namespace Jorvu::AsyncTaskExtension
