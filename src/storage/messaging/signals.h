#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/per_run.h"
#include "storage/messaging/listener_list.h"

namespace Jorvu {

// A signal as its hub sees it.
class ISignal {
 public:
  virtual ~ISignal() = default;
  virtual std::string Hash() const = 0;
};

// A signal that goes by the full name of its class.
class ABaseSignal : public ISignal {
 public:
  std::string Hash() const override { return engine::TypeName(typeid(*this)); }
};

// The base of a global event that is a class of its own: `struct Scored : ASignal<int> {};`.
template <class... Args>
class ASignal : public ABaseSignal, public ListenerList<Args...> {};

// Holds one instance of each signal class, from its first request on.
class SignalHub {
 public:
  template <class S>
  S& Get() {
    ISignal* signal = Find(typeid(S));
    return signal ? static_cast<S&>(*signal) : Bind<S>();
  }

  // A class that is registered already logs an error and keeps its instance.
  template <class S>
  S& Bind() {
    return static_cast<S&>(Bind(std::make_unique<S>()));
  }
  ISignal& Bind(std::unique_ptr<ISignal> signal);

  ISignal* GetSignalByHash(std::string_view hash) const;
  // These two reach registered signals without arguments only.
  void AddListenerToHash(std::string_view hash, engine::Callback<> listener);
  void RemoveListenerFromHash(std::string_view hash, const engine::Callback<>& listener);

 private:
  ISignal* Find(const std::type_info& type) const;

  std::vector<std::unique_ptr<ISignal>> signals;
};

// The hub that the whole run shares.
namespace Signal {

inline SignalHub& hub() { return engine::PerRun<SignalHub>(); }

template <class S>
S& Get() {
  return hub().Get<S>();
}
inline void AddListenerToHash(std::string_view hash, engine::Callback<> listener) {
  hub().AddListenerToHash(hash, std::move(listener));
}
inline void RemoveListenerFromHash(std::string_view hash, const engine::Callback<>& listener) {
  hub().RemoveListenerFromHash(hash, listener);
}

}  // namespace Signal

}  // namespace Jorvu
