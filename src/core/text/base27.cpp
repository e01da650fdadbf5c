#include "core/text/base27.h"

#include <stdexcept>

namespace Jorvu {

Base27::Base27(std::string_view alphabet) : chars(alphabet) {
  if (chars.size() < 2) throw std::invalid_argument("An alphabet needs at least two characters.");
}

std::string Base27::Encode(int64_t num) const {
  if (num < 0) throw std::out_of_range("A negative number has no code.");
  const int64_t size = std::ssize(chars);
  std::string code;
  do {
    code.insert(code.begin(), chars[num % size]);
    num /= size;
  } while (num > 0);
  return code;
}

int64_t Base27::Decode(std::string_view str) const {
  uint64_t value = 0;
  for (const char symbol : str) {
    const size_t digit = chars.find(symbol);
    value *= chars.size();
    value = digit == std::string::npos ? value - 1 : value + digit;
  }
  return static_cast<int64_t>(value);
}

}  // namespace Jorvu
