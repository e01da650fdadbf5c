/*
 * Keeps one signal object per concrete class and finds it either by runtime type or by hash text.
 * Both lookups walk the list in order of registration.
 */
#include "storage/messaging/signals.h"

#include "engine/base/format.h"

namespace Jorvu {
namespace {

// ISignal is polymorphic, so typeid gives the object's own class, not ISignal.
const std::type_info& TypeOf(const ISignal& signal) { return typeid(signal); }

}  // namespace

ISignal& SignalHub::Bind(std::unique_ptr<ISignal> signal) {
  const std::type_info& type = TypeOf(*signal);
  ISignal* registered = Find(type);
  // The signal is a heap object, so the reference stays valid when the vector grows.
  if (!registered) return *signals.emplace_back(std::move(signal));
  engine::Log::Error(
      engine::Format("Signal already registered for type {0}", engine::TypeName(type)));
  return *registered;
}

ISignal* SignalHub::GetSignalByHash(std::string_view hash) const {
  for (const auto& signal : signals) {
    if (signal->Hash() == hash) return signal.get();
  }
  return nullptr;
}

void SignalHub::AddListenerToHash(std::string_view hash, engine::Callback<> listener) {
  // The cast gives null both for an unknown hash and for a signal with arguments; either way the
  // call does nothing.
  auto* signal = dynamic_cast<ASignal<>*>(GetSignalByHash(hash));
  if (signal) signal->AddListener(std::move(listener));
}

void SignalHub::RemoveListenerFromHash(std::string_view hash, const engine::Callback<>& listener) {
  auto* signal = dynamic_cast<ASignal<>*>(GetSignalByHash(hash));
  if (signal) signal->RemoveListener(listener);
}

ISignal* SignalHub::Find(const std::type_info& type) const {
  for (const auto& signal : signals) {
    if (TypeOf(*signal) == type) return signal.get();
  }
  return nullptr;
}

}  // namespace Jorvu
