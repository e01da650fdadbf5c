#pragma once

#include <any>
#include <concepts>
#include <utility>

#include "engine/base/callback.h"
#include "storage/messaging/listener_list.h"

namespace Jorvu {

// Takes the new value, then the old one. An empty std::any is a missing value.
using ValueChangedDelegate = engine::Callback<const std::any&, const std::any&>;

// One observable value of a data context.
class IDataProvider {
 public:
  virtual ~IDataProvider() = default;

  virtual void AddListener(ValueChangedDelegate listener) = 0;
  virtual void RemoveListener(const ValueChangedDelegate& listener) = 0;
  virtual const std::any& Value() const = 0;
  virtual void SetValue(std::any newValue) = 0;
};

// For providers of other kinds than PropertyData, which compute or forward a typed value.
template <class T>
class ITypedDataProvider : public IDataProvider {
 public:
  virtual T TypedValue() const = 0;
  virtual void SetTypedValue(T newValue) = 0;
};

template <class T = void>
class PropertyData;

// A provider that holds its value and tells its listeners, in the order they were added, of every
// real change. Flags, numbers and texts are equal when both type and value agree.
template <>
class PropertyData<void> : public IDataProvider {
 public:
  explicit PropertyData(std::any initial = {}) : value(std::move(initial)) {}

  void AddListener(ValueChangedDelegate listener) override;
  void RemoveListener(const ValueChangedDelegate& listener) override;
  const std::any& Value() const override { return value; }
  void SetValue(std::any newValue) override;

 protected:
  virtual bool IsCurrent(const std::any& other) const;

  template <class T>
  bool IsCurrentAs(const std::any& other) const {
    const T* own = std::any_cast<T>(&value);
    const T* theirs = std::any_cast<T>(&other);
    return own && theirs && *own == *theirs;
  }

 private:
  ListenerList<const std::any&, const std::any&> onValueChanged;
  std::any value;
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

 protected:
  bool IsCurrent(const std::any& other) const override {
    if constexpr (std::equality_comparable<T>) {
      if (IsCurrentAs<T>(other)) return true;
    }
    return PropertyData<>::IsCurrent(other);
  }
};

}  // namespace Jorvu
