#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/scene/singletons.h"
#include "engine/base/callback.h"

namespace Jorvu {
namespace EventBusSystem {

// An enumeration prints by name when a `ToString(value)` is declared beside it.
template <class T>
std::string Describe(const T& value) {
  if constexpr (requires { ToString(value); }) {
    return ToString(value);
  } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
    return std::to_string(static_cast<long long>(value));
  } else {
    return engine::ShortTypeName(typeid(T));
  }
}

// The channel that an event travels on: a text, or any value that can be compared.
class Tag {
 public:
  Tag(const char* text) : Tag(std::string(text)) {}
  Tag(std::string text) : value(text), name(std::move(text)), equals(&Equals<std::string>) {}
  template <class T>
  requires(!std::is_convertible_v<T, std::string> && !std::is_same_v<T, Tag>) Tag(const T& tag)
      : value(tag), name(Describe(tag)), equals(&Equals<T>) {}

  bool operator==(const Tag& other) const { return equals(value, other.value); }
  const std::string& text() const { return name; }

 private:
  template <class T>
  static bool Equals(const std::any& own, const std::any& other) {
    const T* sameType = std::any_cast<T>(&other);
    return sameType && *sameType == *std::any_cast<T>(&own);
  }

  std::any value;
  std::string name;
  bool (*equals)(const std::any&, const std::any&);
};

template <class T>
using OnEvent = engine::Callback<T>;
template <class T>
using OnEventWithParam = engine::Callback<T, const std::any&>;

// The subscriptions of the event bus, by tag and event type. A callback is subscribed at most once,
// and a new one takes the place that was vacated last.
class EventBusInternal : public SingletonMB<EventBusInternal> {
 public:
  static constexpr const char* DefaultTag = "default";

  // Listener is an OnEvent or an OnEventWithParam.
  template <class Listener>
  void Subscribe(const Tag& tag, Listener listener) {
    if (!Find<Listener>(tag)) {
      tables.push_back({tag, &typeid(Listener), std::make_shared<Table<Listener>>()});
    }
    Table<Listener>& table = *Find<Listener>(tag);
    if (table.PlaceOf(listener)) return;
    if (table.vacancies.empty()) {
      table.places.push_back(std::move(listener));
    } else {
      table.places[table.vacancies.back()] = std::move(listener);
      table.vacancies.pop_back();
    }
  }

  template <class Listener>
  void Unsubscribe(const Tag& tag, const Listener& listener) {
    Table<Listener>* table = Find<Listener>(tag);
    if (const auto place = table ? table->PlaceOf(listener) : std::nullopt) {
      table->places[*place].reset();
      table->vacancies.push_back(*place);
    }
  }

  // Calls the plain callbacks and then, if there is a parameter, those that take one. Warns when
  // nobody has subscribed since the last Clear. An exception reaches the dispatcher.
  template <class T>
  void Dispatch(const Tag& tag, T event, const std::any& param) {
    bool sent = Send<OnEvent<T>>(tag, event);
    if (param.has_value()) sent |= Send<OnEventWithParam<T>>(tag, event, param);
    if (!sent) WarnUnheard(tag, Describe(event), param);
  }

  void Clear() { tables.clear(); }

 private:
  template <class Listener>
  struct Table {
    std::optional<size_t> PlaceOf(const Listener& listener) const {
      for (size_t place = 0; place < places.size(); ++place) {
        if (places[place] && *places[place] == listener) return place;
      }
      return std::nullopt;
    }

    std::vector<std::optional<Listener>> places;
    std::vector<size_t> vacancies;
  };

  struct Entry {
    Tag tag;
    const std::type_info* listenerType;
    std::shared_ptr<void> table;
  };

  template <class Listener>
  Table<Listener>* Find(const Tag& tag) const {
    return static_cast<Table<Listener>*>(Find(tag, typeid(Listener)));
  }
  void* Find(const Tag& tag, const std::type_info& listenerType) const;

  template <class Listener, class... Args>
  bool Send(const Tag& tag, const Args&... args) {
    const Table<Listener>* table = Find<Listener>(tag);
    if (!table) return false;
    const auto called = table->places;  // The callbacks may subscribe, unsubscribe and clear.
    for (const auto& listener : called) {
      if (listener) (*listener)(args...);
    }
    return true;
  }

  static void WarnUnheard(const Tag& tag, const std::string& event, const std::any& param);

  std::vector<Entry> tables;
};

// Carries events, usually the values of an enumeration, between components that do not know each
// other: `EventBus::Subscribe<GameEventType>({this, &Panel::OnEvent})`.
namespace EventBus {

template <class T>
void Subscribe(const Tag& tag, OnEvent<T> callback) {
  EventBusInternal::instance().Subscribe(tag, std::move(callback));
}
template <class T>
void Subscribe(const Tag& tag, OnEventWithParam<T> callback) {
  EventBusInternal::instance().Subscribe(tag, std::move(callback));
}
template <class T>
void Subscribe(OnEvent<T> callback) {
  Subscribe<T>(EventBusInternal::DefaultTag, std::move(callback));
}
template <class T>
void Subscribe(OnEventWithParam<T> callback) {
  Subscribe<T>(EventBusInternal::DefaultTag, std::move(callback));
}

template <class T>
void Unsubscribe(const OnEvent<T>& callback, const Tag& tag = EventBusInternal::DefaultTag) {
  EventBusInternal::instance().Unsubscribe(tag, callback);
}
template <class T>
void Unsubscribe(const OnEventWithParam<T>& callback,
                 const Tag& tag = EventBusInternal::DefaultTag) {
  EventBusInternal::instance().Unsubscribe(tag, callback);
}

template <class T>
void Dispatch(const Tag& tag, T event, const std::any& param) {
  EventBusInternal::instance().Dispatch(tag, event, param);
}
template <class T>
void Dispatch(T event, const std::any& param = {}) {
  Dispatch(EventBusInternal::DefaultTag, event, param);
}

// Never creates the bus.
void Clear();

}  // namespace EventBus

// Remembers the subscriptions made for its object, to renew and drop them as the object's life
// goes.
class EventBusSubscriberBase : public engine::Component {
 public:
  // Subscribes at once, whatever the object's state.
  template <class Listener>
  void SetSubscribeCaller(const Tag& tag, Listener listener) {
    bindings.emplace_back([tag, listener](bool subscribe) {
      if (subscribe) {
        EventBusInternal::instance().Subscribe(tag, listener);
      } else if (EventBusInternal::IsExistInstance()) {
        EventBusInternal::instance().Unsubscribe(tag, listener);
      }
    })(true);
  }

 protected:
  void SetSubscribed(bool subscribed);

 private:
  std::vector<std::function<void(bool)>> bindings;
};

// Keeps its subscriptions until its object is destroyed.
class EventBusDestroySubscriber : public EventBusSubscriberBase {
 protected:
  void OnCreate() override { SetSubscribed(true); }
  void OnDestroy() override { SetSubscribed(false); }
};

// Keeps its subscriptions while its object is enabled.
class EventBusDisableSubscriber : public EventBusSubscriberBase {
 protected:
  void OnEnable() override { SetSubscribed(true); }
  void OnDisable() override { SetSubscribed(false); }
};

// Subscriptions that end with a scene object, so that nobody unsubscribes by hand:
// `EventBusExtension::BindUntilDestroy<GameEventType>(object(), {this, &Panel::OnEvent})`.
namespace EventBusExtension {

template <class Subscriber, class Listener>
void GetOrAddComponent(engine::SceneObject& object, const Tag& tag, Listener callback) {
  object.GetOrAdd<Subscriber>().SetSubscribeCaller(tag, std::move(callback));
}

template <class T>
void BindUntilDestroy(engine::SceneObject& object, OnEvent<T> callback,
                      const Tag& tag = EventBusInternal::DefaultTag) {
  GetOrAddComponent<EventBusDestroySubscriber>(object, tag, std::move(callback));
}
template <class T>
void BindUntilDestroy(engine::SceneObject& object, OnEventWithParam<T> callback,
                      const Tag& tag = EventBusInternal::DefaultTag) {
  GetOrAddComponent<EventBusDestroySubscriber>(object, tag, std::move(callback));
}
template <class T>
void BindUntilDisable(engine::SceneObject& object, OnEvent<T> callback,
                      const Tag& tag = EventBusInternal::DefaultTag) {
  GetOrAddComponent<EventBusDisableSubscriber>(object, tag, std::move(callback));
}
template <class T>
void BindUntilDisable(engine::SceneObject& object, OnEventWithParam<T> callback,
                      const Tag& tag = EventBusInternal::DefaultTag) {
  GetOrAddComponent<EventBusDisableSubscriber>(object, tag, std::move(callback));
}

}  // namespace EventBusExtension
}  // namespace EventBusSystem

namespace EventBus = EventBusSystem::EventBus;
namespace EventBusExtension = EventBusSystem::EventBusExtension;

}  // namespace Jorvu
