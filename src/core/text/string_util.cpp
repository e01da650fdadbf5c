/*
 * Small helpers that format a list of values, join path parts and split text.
 */
#include "core/text/string_util.h"

namespace Jorvu::StringUtil {

std::string Format(std::string_view format, const std::vector<engine::FormatArg>& values) {
  return values.empty() ? std::string() : engine::FormatList(format, values);
}

std::string Combine(const std::vector<std::string>& parts) {
  std::string path;
  for (const std::string& part : parts) {
    // The slash depends on the path so far, not on the part: "", "a", "", "b" gives "a//b".
    if (!path.empty()) path += '/';
    path += part;
  }
  return path;
}

std::vector<std::string> Split(std::string_view text, char separator) {
  // One part exists from the start, so "a,,b" gives "a", "" and "b".
  std::vector<std::string> parts(1);
  for (const char symbol : text) {
    if (symbol == separator) {
      parts.emplace_back();
    } else {
      parts.back() += symbol;
    }
  }
  return parts;
}

}  // namespace Jorvu::StringUtil
