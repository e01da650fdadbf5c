#pragma once

#include <any>
#include <compare>
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>

#include "core/reflection/reflection_util.h"

namespace Jorvu {

template <class T = void>
class NumericType;

// One number of a type that is known only at run time, so that such numbers can be compared. A
// value that is not a number throws NumericTypeExpectedException, and comparing numbers of two
// types throws InvalidCastException.
template <>
class NumericType<void> {
 public:
  explicit NumericType(std::any value);

  const std::any& GetValue() const { return value; }
  const std::any& GetValueAsObject() const { return value; }
  // Unchecked until the next comparison.
  void SetValue(std::any newValue) { value = std::move(newValue); }

  // Not-a-number is neither less nor greater than anything, and so counts as equal.
  bool operator==(const NumericType& other) const { return !(*this > other || *this < other); }
  bool operator<(const NumericType& other) const;
  bool operator>(const NumericType& other) const;
  bool operator<=(const NumericType& other) const { return !(*this > other); }
  bool operator>=(const NumericType& other) const { return !(*this < other); }
  // False for anything but a wrapper of the same kind.
  bool Equals(const std::any& other) const { return EqualsAs<NumericType>(other); }

  size_t GetHashCode() const;
  std::string ToString() const { return ReflectionUtil::ValueText(value); }

 protected:
  template <class Kind>
  bool EqualsAs(const std::any& other) const {
    const NumericType* same = std::any_cast<Kind>(&other);
    return same && *this == *same;
  }

 private:
  std::partial_ordering Compare(const NumericType& other, const char* complaint) const;

  std::any value;
};

// The same for a number whose type is known.
template <class T>
class NumericType : public NumericType<void> {
 public:
  explicit NumericType(T value) : NumericType<void>(std::any(value)) {}

  T GetValue() const { return std::any_cast<T>(GetValueAsObject()); }
  void SetValue(T newValue) { NumericType<void>::SetValue(newValue); }
  bool Equals(const std::any& other) const { return EqualsAs<NumericType>(other); }
};

}  // namespace Jorvu
