#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/base/callback.h"

namespace Jorvu {
namespace Relays {

// Switches one listener of a relay on and off.
class IRelayBinding {
 public:
  virtual ~IRelayBinding() = default;

  virtual bool enabled() const = 0;
  virtual uint32_t listenerCount() const = 0;
  // False when that changed nothing.
  virtual bool Enable(bool enable) = 0;

  bool allowDuplicates = false;
};

// The listening side of a relay: listeners come and go, but nothing can be dispatched through it.
// A persistent listener is called by every dispatch, a one-time listener by the next one only. The
// adding and removing operations answer whether they did.
template <class Listener>
class RelayBase : public engine::Object {
 public:
  uint32_t listenerCount() const { return static_cast<uint32_t>(listeners.size()); }
  uint32_t oneTimeListenersCount() const { return static_cast<uint32_t>(listenersOnce.size()); }
  // Among the persistent listeners.
  bool Contains(const Listener& listener) const {
    return Find(listeners, listener) != listeners.end();
  }

  bool AddListener(Listener listener, bool allowDuplicates = false) {
    return Add(listeners, std::move(listener), allowDuplicates);
  }
  bool AddOnce(Listener listener, bool allowDuplicates = false) {
    return Add(listenersOnce, std::move(listener), allowDuplicates);
  }
  // Null when the listener was not added.
  std::unique_ptr<IRelayBinding> BindListener(Listener listener, bool allowDuplicates = false);

  bool RemoveListener(const Listener& listener) { return Remove(listeners, listener); }
  bool RemoveOnce(const Listener& listener) { return Remove(listenersOnce, listener); }
  void RemoveAll(bool removePersistentListeners = true, bool removeOneTimeListeners = true) {
    if (removePersistentListeners) listeners.clear();
    if (removeOneTimeListeners) listenersOnce.clear();
  }

 protected:
  using List = std::vector<Listener>;

  RelayBase() = default;

  List listeners;
  List listenersOnce;

 private:
  static auto Find(const List& list, const Listener& listener) {
    return listener ? std::find(list.begin(), list.end(), listener) : list.end();
  }

  static bool Add(List& list, Listener listener, bool allowDuplicates) {
    if (!allowDuplicates && Find(list, listener) != list.end()) return false;
    list.push_back(std::move(listener));
    return true;
  }

  static bool Remove(List& list, const Listener& listener) {
    const auto found = Find(list, listener);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
  }
};

// The binding that BindListener hands out. It may outlive its relay, and then does nothing.
template <class Listener>
class RelayBinding final : public IRelayBinding {
 public:
  RelayBinding(RelayBase<Listener>& relay, Listener listener)
      : relay(relay), listener(std::move(listener)) {}

  bool enabled() const override { return isEnabled; }
  uint32_t listenerCount() const override { return relay ? relay->listenerCount() : 0; }
  bool Enable(bool enable) override {
    if (!relay || enable == isEnabled) return false;
    const bool changed =
        enable ? relay->AddListener(listener, allowDuplicates) : relay->RemoveListener(listener);
    if (changed) isEnabled = enable;
    return changed;
  }

 private:
  engine::Ref<RelayBase<Listener>> relay;
  Listener listener;
  bool isEnabled = false;
};

template <class Listener>
std::unique_ptr<IRelayBinding> RelayBase<Listener>::BindListener(Listener listener,
                                                                 bool allowDuplicates) {
  auto binding = std::make_unique<RelayBinding<Listener>>(*this, std::move(listener));
  binding->allowDuplicates = allowDuplicates;
  if (!binding->Enable(true)) return nullptr;
  return binding;
}

template <class... Args>
using RelayLink = RelayBase<engine::Callback<Args...>>;

// A list of listeners that only its owner raises; the owner hands out link() to everyone else.
template <class... Args>
class Relay : public RelayLink<Args...> {
 public:
  RelayLink<Args...>& link() { return *this; }

  // Calls the persistent listeners, then the one-time ones, each newest first, and allocates
  // nothing. A listener may add listeners, and remove itself or those already called; removing
  // others shifts the list under the dispatch, which throws if it runs out of listeners.
  void Dispatch(Args... args) {
    const engine::Ref<Relay> self = this;
    auto& persistent = this->listeners;
    for (size_t left = persistent.size(); left > 0; --left) {
      const engine::Callback<Args...> listener = At(persistent, left - 1);
      if (!listener) persistent.erase(persistent.begin() + (left - 1));
      listener(args...);
      if (!self) return;
    }
    auto& once = this->listenersOnce;
    for (size_t left = once.size(); left > 0; --left) {
      const engine::Callback<Args...> listener = At(once, left - 1);
      once.erase(once.begin() + (left - 1));
      listener(args...);
      if (!self) return;
    }
  }

 private:
  static const auto& At(const std::vector<engine::Callback<Args...>>& list, size_t position) {
    if (position < list.size()) return list[position];
    throw std::out_of_range(
        "Fewer listeners than expected. See guidelines in Relay on using RemoveListener and "
        "RemoveAll within Relay listeners.");
  }
};

}  // namespace Relays

using Relays::Relay;
using Relays::RelayLink;

}  // namespace Jorvu
