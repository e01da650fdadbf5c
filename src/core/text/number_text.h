#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/format.h"

// Numbers to and from text in the culture-independent form: "." as the decimal point, no grouping.
namespace Jorvu {

inline constexpr std::string_view kBlanks = " \t\n\v\f\r";

std::string_view TrimBlanks(std::string_view text);

// The whole text must be one number that fits the type; blanks around it and a "+" are allowed.
// T is int, int64_t, uint64_t, float or double.
template <class T>
std::optional<T> TryParseNumber(std::string_view text);

[[noreturn]] void ThrowNotANumber(std::string_view text);

// These throw std::invalid_argument for any other text.
int ParseInt(std::string_view text);
float ParseFloat(std::string_view text);

// The text form of a number, flag or text, or of anything with a ToString. An absent value gives
// the empty text.
template <class T>
std::string ToText(const T& value) {
  if constexpr (std::is_null_pointer_v<T>) {
    return {};
  } else if constexpr (std::is_same_v<T, const char*>) {
    return value ? value : "";
  } else if constexpr (requires { value.ToString(); }) {
    return value.ToString();
  } else if constexpr (!std::is_array_v<T> && requires { *value; }) {
    return value ? ToText(*value) : std::string();
  } else {
    return engine::FormatArg(value).ToText();
  }
}

// The text forms of the items with the separator between neighbours.
template <class Items>
std::string JoinTexts(const Items& items, std::string_view separator) {
  std::string result;
  std::string_view lead;
  for (const auto& item : items) {
    result.append(lead).append(ToText(item));
    lead = separator;
  }
  return result;
}

}  // namespace Jorvu
