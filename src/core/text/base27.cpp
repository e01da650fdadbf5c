/*
 * Turns non-negative integers into alphabet characters by repeated division and back by
 * multiplication, a character's index in the decoded alphabet being its digit value in both
 * directions.
 */
#include "core/text/base27.h"

#include <stdexcept>

#include "core/text/utf8.h"

namespace Jorvu {

Base27::Base27(std::string_view alphabet) : chars(Utf8::Decode(alphabet)) {
  if (chars.size() < 2) throw std::invalid_argument("An alphabet needs at least two characters.");
}

std::string Base27::Encode(int64_t num) const {
  if (num < 0) throw std::out_of_range("A negative number has no code.");
  const int64_t size = std::ssize(chars);
  std::u32string code;
  // The body runs once even for 0, which gives the alphabet's first character instead of an empty
  // text.
  do {
    code.insert(code.begin(), chars[num % size]);
    num /= size;
  } while (num > 0);
  return Utf8::Encode(code);
}

int64_t Base27::Decode(std::string_view str) const {
  // Unsigned, because a long text may overflow and only unsigned arithmetic wraps by definition.
  uint64_t value = 0;
  for (const char32_t symbol : Utf8::Decode(str)) {
    const size_t digit = chars.find(symbol);
    value *= chars.size();
    value = digit == std::u32string::npos ? value - 1 : value + digit;
  }
  return static_cast<int64_t>(value);
}

}  // namespace Jorvu
