/*
 * Converts untyped values through two common forms: a long double for flags and numbers, and text
 * for the rest. The target type is known only at run time, so a visitor walks a fixed list of
 * types and calls a template with the one that matches. Inside this file an empty std::any means
 * that a conversion failed; the public functions turn that into a false result or a fallback.
 */
#include "core/reflection/reflection_util.h"

#include <strings.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/numbers/numeric_extension.h"
#include "core/text/number_text.h"
#include "engine/base/object.h"

namespace Jorvu {
namespace {

// Calls the visitor with a zero of the type, if that is one of the candidates.
template <class... Candidates, class Visitor>
bool VisitType(const std::type_info& type, Visitor visit) {
  // The fold stops at the first match, and the comma makes the visit count as true whatever it
  // returns.
  return ((type == typeid(Candidates) && (visit(Candidates()), true)) || ...);
}

// This list defines what counts as a flag or number. A type outside it, such as char, is neither.
template <class Visitor>
bool VisitFlagOrNumberType(const std::type_info& type, Visitor visit) {
  return VisitType<bool, int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t,
                   float, double>(type, visit);
}

using ReflectionUtil::Number;
using ReflectionUtil::NumberIn;

std::optional<std::string> TextOf(const std::any& value) {
  std::optional<std::string> text;
  // The zero serves only to carry the type. The cast cannot fail, since the visitor runs just for
  // the type that the value holds.
  const auto print = [&](auto zero) { text = ToText(std::any_cast<decltype(zero)>(value)); };
  VisitFlagOrNumberType(value.type(), print);
  VisitType<std::string, const char*, BigInteger>(value.type(), print);
  return text;
}

template <class T>
std::optional<Number> Parse(std::string_view text) {
  if constexpr (std::is_same_v<T, bool>) {
    // strcasecmp needs a terminated string, which a string_view does not promise.
    const std::string word(TrimBlanks(text));
    if (strcasecmp(word.c_str(), "true") == 0) return 1;
    if (strcasecmp(word.c_str(), "false") == 0) return 0;
    return std::nullopt;
  } else if constexpr (std::is_floating_point_v<T> || std::is_same_v<T, uint64_t>) {
    // uint64_t is parsed as itself because its upper half does not fit in an int64_t.
    return TryParseNumber<T>(text);
  } else {
    // Narrower types are parsed wide and range-checked by the caller: "300" for a uint8_t parses
    // here and is refused there.
    return TryParseNumber<int64_t>(text);
  }
}

// Empty when the value does not convert.
template <class T>
std::any ToFlagOrNumber(const std::any& value) {
  // Numbers and flags skip the text step. Texts and BigIntegers give no number here and are parsed
  // from their text.
  std::optional<Number> number = NumberIn(value);
  if (!number) number = Parse<T>(TextOf(value).value_or(""));
  if (!number) return {};
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4. Rounding comes before the
    // range check, so 255.4 still fits a uint8_t.
    number = std::nearbyint(*number);
    using Limits = std::numeric_limits<T>;
    // Written as a negated "inside" test so that NaN fails it too. Casting a number outside the
    // range would be undefined behaviour.
    if (!(*number >= Limits::min() && *number <= Limits::max())) return {};
  }
  // For a flag, any number other than zero becomes true.
  return static_cast<T>(*number);
}

std::any Converted(const std::any& value, const std::type_info& type) {
  if (value.type() == type) return value;
  std::any converted;
  if (type != typeid(std::string)) {
    VisitFlagOrNumberType(type,
                          [&](auto zero) { converted = ToFlagOrNumber<decltype(zero)>(value); });
  } else if (const auto* big = std::any_cast<BigInteger>(&value)) {
    // This branch has to precede the next one, since TextOf accepts a BigInteger as well and would
    // print it without this format.
    converted = NumericExtension::FormatNumber(*big);
  } else if (const std::optional<std::string> text = TextOf(value)) {
    converted = *text;
  }
  return converted;
}

}  // namespace

InvalidCastException::InvalidCastException(const std::any& value, const std::type_info& type)
    : std::runtime_error(engine::Format("Can't cast value '{0}' to type '{1}'",
                                        ReflectionUtil::ValueText(value),
                                        engine::ShortTypeName(type))) {}

bool ReflectionUtil::TryConvertValue(const std::any& rawValue, const std::type_info& type,
                                     std::any& convertedValue) {
  convertedValue = Converted(rawValue, type);
  return convertedValue.has_value();
}

std::any ReflectionUtil::ConvertValue(const std::type_info& type, const std::any& rawValue) {
  std::any converted;
  if (rawValue.has_value())
    return TryConvertValue(rawValue, type, converted) ? converted : rawValue;
  // For other types, such as a string, the result stays empty, and Cast then supplies the default.
  VisitFlagOrNumberType(type, [&](auto zero) { converted = zero; });
  return converted;
}

std::string ReflectionUtil::ValueText(const std::any& value) {
  return value.has_value() ? TextOf(value).value_or(engine::TypeName(value.type())) : "";
}

std::optional<Number> ReflectionUtil::NumberIn(const std::any& value) {
  std::optional<Number> number;
  VisitFlagOrNumberType(value.type(),
                        [&](auto zero) { number = std::any_cast<decltype(zero)>(value); });
  return number;
}

bool ReflectionUtil::IsNumberType(const std::type_info& type) {
  // The empty visitor does nothing; only whether the type was found matters.
  return type != typeid(bool) && VisitFlagOrNumberType(type, [](auto) {});
}

}  // namespace Jorvu
