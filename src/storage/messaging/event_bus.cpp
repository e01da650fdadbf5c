/*
 * Holds the parts of the event bus that need no template. Tables of different listener types sit
 * behind void pointers, and the type recorded beside each one lets the caller in the header cast
 * it back.
 */
#include "storage/messaging/event_bus.h"

#include "core/reflection/reflection_util.h"
#include "engine/base/format.h"

namespace Jorvu::EventBusSystem {

void* EventBusInternal::Find(const Tag& tag, const std::type_info& listenerType) const {
  for (const Entry& entry : tables) {
    if (*entry.listenerType == listenerType && entry.tag == tag) return entry.table.get();
  }
  return nullptr;
}

void EventBusInternal::WarnUnheard(const Tag& tag, const std::string& event,
                                   const std::any& param) {
  engine::Log::Warning(engine::Format(
      "[JORVU::EventBusInternal] {0}:: EventBus.Dispatch failed to send: (tag:{1}, action:{2}, "
      "param:{3})",
      "Dispatch", tag.text(), event, ReflectionUtil::ValueText(param)));
}

void EventBus::Clear() {
  if (EventBusInternal::IsExistInstance()) EventBusInternal::instance().Clear();
}

// Renewing is harmless after SetSubscribeCaller has already subscribed, because Subscribe skips a
// listener it finds in place.
void EventBusSubscriberBase::SetSubscribed(bool subscribed) {
  for (const auto& binding : bindings) binding(subscribed);
}

}  // namespace Jorvu::EventBusSystem
