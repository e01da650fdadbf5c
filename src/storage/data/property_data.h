#pragma once

#include <algorithm>
#include <any>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <optional>
#include <ranges>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/base/callback.h"
#include "storage/messaging/listener_list.h"

namespace Jorvu {

// Takes the new value, then the old one. An empty std::any is a missing value.
using ValueChangedDelegate = engine::Callback<const std::any&, const std::any&>;

// How stored values compare: a float or double equals itself even when it is NaN; a container,
// optional, variant, pair or tuple equals another when their parts do, by this same rule; anything
// else by its own ==. A value with a part that has no == equals nothing, since there is no telling.
namespace ValueEquality {
namespace detail {

template <class T>
using Bare = std::remove_cvref_t<T>;

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

template <class T>
inline constexpr bool kIsVariant = false;
template <class... T>
inline constexpr bool kIsVariant<std::variant<T...>> = true;

template <class T>
inline constexpr bool kIsTuple = false;
template <class A, class B>
inline constexpr bool kIsTuple<std::pair<A, B>> = true;
template <class... T>
inline constexpr bool kIsTuple<std::tuple<T...>> = true;

// A range of itself, such as a file path, is a leaf with its own ==.
template <class T>
concept Container = std::ranges::input_range<const T> &&
    !std::same_as<Bare<std::ranges::range_reference_t<const T>>, T>;

// A hashed container with one element for each key lists its elements in no set order.
template <class T>
concept UniqueHashed = Container<T> && requires(T& set, const typename T::value_type& value) {
  typename T::hasher;
  { set.insert(value) } -> std::same_as<std::pair<typename T::iterator, bool>>;
};

template <class T>
using Element = Bare<std::ranges::range_reference_t<const T>>;

}  // namespace detail

template <class T>
consteval bool Comparable() {
  using namespace detail;
  if constexpr (std::floating_point<T>) {
    return true;
  } else if constexpr (Container<T>) {
    return Comparable<Element<T>>();
  } else if constexpr (kIsOptional<T>) {
    return Comparable<typename T::value_type>();
  } else if constexpr (kIsVariant<T> || kIsTuple<T>) {
    return []<template <class...> class Of, class... Part>(std::type_identity<Of<Part...>>) {
      return (Comparable<Bare<Part>>() && ...);
    }(std::type_identity<T>());
  } else {
    return std::equality_comparable<T>;
  }
}

// Only for a Comparable T.
template <class T>
bool Same(const T& a, const T& b) {
  using namespace detail;
  if constexpr (std::floating_point<T>) {
    return a == b || (std::isnan(a) && std::isnan(b));
  } else if constexpr (UniqueHashed<T>) {
    if (a.size() != b.size()) return false;
    for (const auto& element : a) {
      if constexpr (requires { typename T::mapped_type; }) {
        const auto found = b.find(element.first);
        if (found == b.end() || !Same(element.second, found->second)) return false;
      } else if (!b.contains(element)) {
        return false;
      }
    }
    return true;
  } else if constexpr (Container<T>) {
    return std::ranges::equal(a, b, [](const auto& x, const auto& y) { return Same(x, y); });
  } else if constexpr (kIsOptional<T>) {
    return a.has_value() == b.has_value() && (!a || Same(*a, *b));
  } else if constexpr (kIsVariant<T>) {
    if (a.index() != b.index()) return false;
    return a.valueless_by_exception() || [&]<size_t... I>(std::index_sequence<I...>) {
      return ((a.index() == I && Same(std::get<I>(a), std::get<I>(b))) || ...);
    }
    (std::make_index_sequence<std::variant_size_v<T>>());
  } else if constexpr (kIsTuple<T>) {
    return [&]<size_t... I>(std::index_sequence<I...>) {
      return (Same(std::get<I>(a), std::get<I>(b)) && ...);
    }
    (std::make_index_sequence<std::tuple_size_v<T>>());
  } else {
    return a == b;
  }
}

}  // namespace ValueEquality

// An untyped value on its way into a data context, with its own type's way of comparing itself, as
// ValueEquality tells. Two values are the same when both are empty, or of one type and the same by
// that rule: a 32-bit 3 differs from a 64-bit 3, and two shared pointers to one object are equal. A
// value passed in as a plain std::any of a type never seen here equals nothing.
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
    if constexpr (ValueEquality::Comparable<std::decay_t<T>>()) {
      equality = &EqualsAs<std::decay_t<T>>;
    }
  }

  const std::any& value() const { return boxed; }
  // Whether `other` is the same value, by this value's equality or else by `other`'s.
  bool Equals(const BoxedValue& other) const;

 private:
  template <class T>
  static bool EqualsAs(const std::any& a, const std::any& b) {
    return ValueEquality::Same(std::any_cast<const T&>(a), std::any_cast<const T&>(b));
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
