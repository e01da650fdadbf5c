#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/number_text.h"
#include "engine/base/format.h"

// Formatting, concatenating and joining values by their text forms (see ToText).
namespace Jorvu::StringUtil {

template <class... Values>
std::string Format(std::string_view format, const Values&... values) {
  return engine::Format(format, values...);
}
// No values give the empty text, whatever the format.
std::string Format(std::string_view format, const std::vector<engine::FormatArg>& values);

template <class First, class Second, class... Rest>
std::string Concat(const First& first, const Second& second, const Rest&... rest) {
  return ((ToText(first) + ToText(second)) + ... + ToText(rest));
}

template <class Items = std::vector<std::string>>
std::string Concat(const Items& items) {
  return JoinTexts(items, "");
}

template <class Items = std::vector<std::string>>
std::string Join(std::string_view separator, const Items& items) {
  return JoinTexts(items, separator);
}

// Joins path parts with "/". Leading empty parts vanish; no slash is ever removed.
std::string Combine(const std::vector<std::string>& parts);

// Keeps empty parts, so the result is never empty.
std::vector<std::string> Split(std::string_view text, char separator);

}  // namespace Jorvu::StringUtil
