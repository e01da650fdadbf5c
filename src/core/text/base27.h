#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Jorvu {

// Writes numbers with the characters of an alphabet as digits, and reads them back. The alphabet's
// length in characters is the base; the player codes use 27. Texts are UTF-8.
class Base27 {
 public:
  // Throws std::invalid_argument for fewer than two characters.
  explicit Base27(std::string_view alphabet);

  // Most significant digit first, unpadded. Throws std::out_of_range for a negative number.
  std::string Encode(int64_t num) const;
  // Never fails: a character outside the alphabet counts as -1, and a long text wraps around.
  int64_t Decode(std::string_view str) const;

 private:
  std::u32string chars;
};

}  // namespace Jorvu
