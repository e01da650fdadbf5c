/*
 * Builds text from a format string and a list of arguments. FormatList copies plain characters and
 * passes the inside of each pair of braces to FillPlace, which picks the argument, has ToText
 * write it and pads it to the width. For a styled decimal number, ParseStyle makes a Shape,
 * Magnitude prints the unsigned digits, ApplyShape trims, pads and groups them, and ToText adds
 * the sign last. A malformed place comes back empty and FormatList throws, while an unknown style
 * throws straight from ParseStyle.
 */
#include "engine/base/format.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace engine {
namespace {

// What a style asks of a number's digits.
struct Shape {
  size_t minWholeDigits = 1;
  int minDecimals = 0;
  int maxDecimals = 0;
  bool grouped = false;
};

// The whole text must be a number from -999 to 999: empty text, "12a" and "1000" give nothing.
std::optional<int> ParseSmallInt(std::string_view text) {
  int value = 0;
  const char* last = text.data() + text.size();
  const auto result = std::from_chars(text.data(), last, value);
  if (result.ec != std::errc() || result.ptr != last || value < -999 || value > 999) return {};
  return value;
}

int CountOf(std::string_view text, char symbol) {
  return static_cast<int>(std::count(text.begin(), text.end(), symbol));
}

// `style` must not be empty. "N" alone means two decimals and "N0" none; the picture "#,##0.0#"
// asks for one whole digit, one to two decimals and grouping.
Shape ParseStyle(std::string_view style) {
  const std::optional<int> digits = ParseSmallInt(style.substr(1));
  const int decimals = std::max(0, digits.value_or(2));
  switch (std::toupper(static_cast<unsigned char>(style[0]))) {
    case 'N': return {1, decimals, decimals, true};
    case 'F': return {1, decimals, decimals, false};
    case 'D': return {static_cast<size_t>(std::max(1, digits.value_or(1)))};
    default: break;
  }
  if (style.find_first_not_of("0#,.") != std::string_view::npos) {
    throw std::invalid_argument(fmt::format("Unknown number style '{}'.", style));
  }
  const std::string_view whole = style.substr(0, style.find('.'));
  const std::string_view fraction = style.substr(whole.size());
  const int fixedDecimals = CountOf(fraction, '0');
  return {static_cast<size_t>(CountOf(whole, '0')), fixedDecimals,
          fixedDecimals + CountOf(fraction, '#'), CountOf(whole, ',') > 0};
}

// With at least one whole digit, one to two decimals and grouping, "1234.50" becomes "1,234.5".
std::string ApplyShape(const std::string& magnitude, const Shape& shape) {
  std::string whole = magnitude.substr(0, magnitude.find('.'));
  std::string fraction = magnitude.substr(std::min(magnitude.size(), whole.size() + 1));
  while (std::ssize(fraction) > shape.minDecimals && fraction.back() == '0') fraction.pop_back();
  // A lone zero counts as no digits, so "#.00" shows 0.5 as ".50"; the padding below restores it
  // where a digit is required.
  if (whole == "0") whole.clear();
  if (whole.size() < shape.minWholeDigits)
    whole.insert(0, shape.minWholeDigits - whole.size(), '0');
  if (shape.grouped) {
    // Working from the right keeps the positions still to come valid.
    for (auto at = std::ssize(whole) - 3; at > 0; at -= 3) whole.insert(at, 1, ',');
  }
  return fraction.empty() ? whole : whole + "." + fraction;
}

// The inside of one pair of braces; nothing when it is malformed.
std::optional<std::string> FillPlace(std::string_view place, std::span<const FormatArg> args) {
  const std::string_view head = place.substr(0, place.find(':'));
  const std::string_view style = place.substr(std::min(place.size(), head.size() + 1));
  const size_t comma = head.find(',');
  const std::optional<int> index = ParseSmallInt(head.substr(0, comma));
  // No comma means width 0, whereas an unreadable width stays empty and makes the place malformed.
  const std::optional<int> width =
      comma == std::string_view::npos ? 0 : ParseSmallInt(head.substr(comma + 1));
  if (!index || !width || *index < 0 || *index >= std::ssize(args)) return {};
  const std::string text = args[*index].ToText(style);
  if (*width == 0) return text;
  return *width > 0 ? fmt::format("{:>{}}", text, *width) : fmt::format("{:<{}}", text, -*width);
}

}  // namespace

std::string FormatArg::Magnitude(int decimals) const {
  if (kind == Kind::Real) {
    // Halves round away from zero, as on paper; the printer alone would round them to even.
    const double scale = std::pow(10.0, decimals);
    const double scaled = std::abs(real) * scale;
    // With two decimals, 0.125 becomes 12.5, then 13, then 0.13. From 1e15 on, or when the scale
    // overflows, the number goes to the printer as it is.
    const double value = scaled < 1e15 ? std::round(scaled) / scale : std::abs(real);
    return fmt::format("{:.{}f}", value, decimals);
  }
  const bool negative = kind == Kind::Signed && static_cast<int64_t>(bits) < 0;
  // Subtracting as unsigned also gives the right magnitude for the lowest int64_t. With no
  // decimals the text ends in a bare point, which ApplyShape drops.
  return fmt::format("{}.{}", negative ? 0 - bits : bits, std::string(decimals, '0'));
}

std::string FormatArg::ToText(std::string_view style) const {
  if (kind == Kind::Text) return text;
  if (kind == Kind::Real) {
    if (std::isnan(real)) return "NaN";
    if (std::isinf(real)) return real > 0 ? "Infinity" : "-Infinity";
    // Negative zero is replaced by 0.0 so that no "-0" appears.
    if (style.empty()) return fmt::format("{:.{}G}", real == 0 ? 0.0 : real, significantDigits);
  } else if (style.starts_with('X') || style.starts_with('x')) {
    const int width = std::max(1, ParseSmallInt(style.substr(1)).value_or(1));
    return style[0] == 'X' ? fmt::format("{:0{}X}", bits, width)
                           : fmt::format("{:0{}x}", bits, width);
  }
  const Shape shape = style.empty() ? Shape() : ParseStyle(style);
  const std::string digits = ApplyShape(Magnitude(shape.maxDecimals), shape);
  const bool negative = real < 0 || (kind == Kind::Signed && static_cast<int64_t>(bits) < 0);
  // The sign depends on the digits left after rounding: -0.001 as "F2" gives "0.00".
  return negative && digits.find_first_of("123456789") != std::string::npos ? "-" + digits : digits;
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
  std::string result;
  for (size_t at = 0; at < format.size(); ++at) {
    const char symbol = format[at];
    if (symbol != '{' && symbol != '}') {
      result += symbol;
    } else if (at + 1 < format.size() && format[at + 1] == symbol) {
      result += format[at++];
    } else {
      // A lone closing brace opens no place and counts as malformed.
      const size_t end = symbol == '{' ? format.find('}', at) : std::string_view::npos;
      const auto text = end == std::string_view::npos
                            ? std::nullopt
                            : FillPlace(format.substr(at + 1, end - at - 1), args);
      if (!text) throw std::invalid_argument(fmt::format("Malformed format '{}'.", format));
      result += *text;
      at = end;
    }
  }
  return result;
}

}  // namespace engine
