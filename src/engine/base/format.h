#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// One argument of a composite format: a number, a flag ("True" or "False") or a text. An
// enumeration counts as its number.
class FormatArg {
 public:
  FormatArg(std::string_view value) : text(value) {}
  FormatArg(const std::string& value) : text(value) {}
  FormatArg(const char* value) : text(value) {}
  FormatArg(char value) : text(1, value) {}
  FormatArg(bool value) : text(value ? "True" : "False") {}
  FormatArg(float value) : kind(Kind::Real), real(value), significantDigits(7) {}
  FormatArg(double value) : kind(Kind::Real), real(value) {}
  template <class T>
  requires std::is_integral_v<T> || std::is_enum_v<T> FormatArg(T value)
      : kind(std::is_unsigned_v<T> ? Kind::Unsigned : Kind::Signed),
        bits(static_cast<uint64_t>(value)) {}

  // A text ignores the style.
  std::string ToText(std::string_view style = {}) const;

 private:
  enum class Kind { Text, Signed, Unsigned, Real };

  std::string Magnitude(int decimals) const;

  Kind kind = Kind::Text;
  std::string text;
  uint64_t bits = 0;
  double real = 0;
  int significantDigits = 15;
};

// Fills the places of a composite format: `{index[,width][:style]}`, with `{{` and `}}` for braces.
// A style is a picture ("000", "0.0#", "#,##0") or a letter with a digit count: N (grouped), F
// (fixed), D (padded), X (hexadecimal). Throws std::invalid_argument for a malformed format or a
// place without an argument.
std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  const std::initializer_list<FormatArg> list{FormatArg(args)...};
  return FormatList(format, {list.begin(), list.size()});
}

}  // namespace engine
