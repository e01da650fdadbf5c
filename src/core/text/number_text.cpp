/*
 * Parses numbers with std::from_chars, which ignores the locale, after removing the blanks and the
 * plus sign that it would not accept itself. The throwing forms wrap the optional one. The
 * template's body is here and not in the header, so the explicit instantiations fix which types
 * other sources can link with.
 */
#include "core/text/number_text.h"

#include <charconv>
#include <stdexcept>

namespace Jorvu {
namespace {

template <class T>
T ParseOrThrow(std::string_view text) {
  const std::optional<T> value = TryParseNumber<T>(text);
  if (!value) ThrowNotANumber(text);
  return *value;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
}

template <class T>
std::optional<T> TryParseNumber(std::string_view text) {
  text = TrimBlanks(text);
  // "+5" loses its sign and reads as 5, while "+-5" keeps it and so is refused instead of passing
  // as -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  if (text.empty()) return {};
  T value{};
  const char* last = text.data() + text.size();
  const auto result = std::from_chars(text.data(), last, value);
  // The error code catches a missing or out-of-range number; the end pointer catches leftovers, as
  // in "12px".
  if (result.ec != std::errc() || result.ptr != last) return {};
  return value;
}

template std::optional<int> TryParseNumber(std::string_view);
template std::optional<int64_t> TryParseNumber(std::string_view);
template std::optional<uint64_t> TryParseNumber(std::string_view);
template std::optional<float> TryParseNumber(std::string_view);
template std::optional<double> TryParseNumber(std::string_view);

void ThrowNotANumber(std::string_view text) {
  throw std::invalid_argument(engine::Format("'{0}' is not a number of the wanted kind.", text));
}

int ParseInt(std::string_view text) { return ParseOrThrow<int>(text); }
float ParseFloat(std::string_view text) { return ParseOrThrow<float>(text); }

}  // namespace Jorvu
