#pragma once

#include <any>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Jorvu {

// An untyped value was taken as a type that it is not and cannot become.
class InvalidCastException : public std::runtime_error {
 public:
  InvalidCastException(const std::any& value, const std::type_info& type);
};

// Converts untyped values between flags, numbers and texts. An empty std::any is a missing value. A
// fraction becomes a whole number with halves to even, a number that does not fit does not convert,
// and a BigInteger becomes the text of NumericExtension::FormatNumber.
namespace ReflectionUtil {

// Leaves convertedValue empty when it fails.
bool TryConvertValue(const std::any& rawValue, const std::type_info& type,
                     std::any& convertedValue);
// The raw value itself when it does not convert. A missing one gives a flag's or number's zero.
std::any ConvertValue(const std::type_info& type, const std::any& rawValue);
// For messages: empty for a missing value, and the type's name for one that has no text.
std::string ValueText(const std::any& value);
bool IsNumberType(const std::type_info& type);

// Wide enough to hold every 64-bit integer exactly.
using Number = long double;
// Nothing for a value that is neither a number nor a flag.
std::optional<Number> NumberIn(const std::any& value);

// The value as it is, unconverted; a missing one gives T's default.
template <class T>
T Cast(const std::any& value) {
  if constexpr (std::is_same_v<T, std::any>) {
    return value;
  } else {
    if (const T* typed = std::any_cast<T>(&value)) return *typed;
    if (value.has_value()) throw InvalidCastException(value, typeid(T));
    return T();
  }
}

template <class T>
T GetValue(const std::any& rawValue) {
  if constexpr (std::is_enum_v<T>) {
    if (const int* number = std::any_cast<int>(&rawValue)) return static_cast<T>(*number);
  }
  return Cast<T>(ConvertValue(typeid(T), rawValue));
}

}  // namespace ReflectionUtil

}  // namespace Jorvu
