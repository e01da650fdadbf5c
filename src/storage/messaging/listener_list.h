#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/base/callback.h"

namespace Jorvu {

// Listeners called in the order they were added. Unlike engine::Event it takes a listener any
// number of times, and one that throws ends the dispatch and reaches the dispatcher.
template <class... Args>
class ListenerList {
 public:
  using Listener = engine::Callback<Args...>;

  void AddListener(Listener listener) {
    std::erase_if(listeners, [](const Listener& old) { return !old; });
    listeners.push_back(std::move(listener));
  }

  // Takes out the last occurrence.
  void RemoveListener(const Listener& listener) {
    const auto last = std::find(listeners.rbegin(), listeners.rend(), listener);
    if (last != listeners.rend()) listeners.erase(std::next(last).base());
  }

  // Changes made meanwhile count from the next dispatch.
  void Dispatch(Args... args) const {
    for (const Listener& listener : std::vector<Listener>(listeners)) listener(args...);
  }

 private:
  std::vector<Listener> listeners;
};

}  // namespace Jorvu
