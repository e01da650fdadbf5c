#pragma once

#include <any>
#include <cmath>
#include <concepts>
#include <utility>

#include "engine/base/callback.h"
#include "storage/messaging/listener_list.h"

namespace Jorvu {

// Takes the new value, then the old one. An empty std::any is a missing value.
using ValueChangedDelegate = engine::Callback<const std::any&, const std::any&>;

// An untyped value on its way into a data context, with its own type's way of comparing itself.
// Two values are the same when both are empty, or of one type whose own == says so: a 32-bit 3
// differs from a 64-bit 3, two shared pointers to one object are equal, and floats compare as
// themselves except that NaN equals NaN. A type without ==, or a value passed in as a plain
// std::any of a type never seen here, equals nothing, since there is no telling.
class BoxedValue {
 public:
  using Equality = bool (*)(const std::any&, const std::any&);

  BoxedValue() = default;
  BoxedValue(std::any value) : boxed(std::move(value)) {}
  template <class T>
  requires(!std::derived_from<std::decay_t<T>, std::any> &&
           !std::same_as<std::decay_t<T>, BoxedValue> && std::copy_constructible<std::decay_t<T>>)
      BoxedValue(T&& value)
      : boxed(std::forward<T>(value)) {
    if constexpr (std::equality_comparable<std::decay_t<T>>) equality = &EqualsAs<std::decay_t<T>>;
  }

  const std::any& value() const { return boxed; }
  // Whether `other` is the same value, by this value's equality or else by `other`'s.
  bool Equals(const BoxedValue& other) const;

 private:
  template <class T>
  static bool EqualsAs(const std::any& a, const std::any& b) {
    const T& own = std::any_cast<const T&>(a);
    const T& other = std::any_cast<const T&>(b);
    if constexpr (std::floating_point<T>) {
      if (std::isnan(own) && std::isnan(other)) return true;
    }
    return own == other;
  }

  std::any boxed;
  Equality equality = nullptr;
};

// One observable value of a data context.
class IDataProvider {
 public:
  virtual ~IDataProvider() = default;

  virtual void AddListener(ValueChangedDelegate listener) = 0;
  virtual void RemoveListener(const ValueChangedDelegate& listener) = 0;
  virtual const std::any& Value() const = 0;
  // The value together with its own equality, so that another provider given it can tell an
  // equal value from a change.
  virtual BoxedValue Boxed() const = 0;
  virtual void SetValue(BoxedValue newValue) = 0;
};

// For providers of other kinds than PropertyData, which compute or forward a typed value.
template <class T>
class ITypedDataProvider : public IDataProvider {
 public:
  virtual T TypedValue() const = 0;
  virtual void SetTypedValue(T newValue) = 0;
  BoxedValue Boxed() const override { return TypedValue(); }
};

template <class T = void>
class PropertyData;

// A provider that holds its value and tells its listeners, in the order they were added, of every
// real change: a new value that equals the stored one, as BoxedValue compares them, is none.
template <>
class PropertyData<void> : public IDataProvider {
 public:
  explicit PropertyData(BoxedValue initial = {}) : value(std::move(initial)) {}

  void AddListener(ValueChangedDelegate listener) override;
  void RemoveListener(const ValueChangedDelegate& listener) override;
  const std::any& Value() const override { return value.value(); }
  BoxedValue Boxed() const override { return value; }
  void SetValue(BoxedValue newValue) override;

 private:
  ListenerList<const std::any&, const std::any&> onValueChanged;
  BoxedValue value;
};

// A provider whose value is a T.
template <class T>
class PropertyData : public PropertyData<> {
 public:
  PropertyData() = default;
  explicit PropertyData(T initial) : PropertyData<>(std::move(initial)) {}

  // A missing value reads as T's default; one of another type throws std::bad_any_cast.
  T TypedValue() const { return Value().has_value() ? std::any_cast<T>(Value()) : T(); }
  void SetTypedValue(T newValue) { SetValue(std::move(newValue)); }
};

}  // namespace Jorvu
