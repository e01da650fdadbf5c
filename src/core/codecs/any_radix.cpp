/*
 * Converts bytes to text and back by treating blocks of bits as numbers and rewriting them in the
 * alphabet's radix. The constructor picks the block size, and LayoutFor turns a byte count into a
 * Layout that both directions use, so they cut the data alike. Encode and Decode spread the data
 * into one element per bit, run Convert on the blocks through ForEachBlock, and gather the
 * results. With maximum compression the whole input is a single block.
 */
#include "core/codecs/any_radix.h"

#include <algorithm>

#include "core/numbers/big_integer.h"
#include "core/numbers/numeric_extension.h"
#include "core/text/utf8.h"
#include "engine/base/format.h"

namespace Jorvu::BaseEncoding {
namespace {

// Holds a 64-bit block even when a damaged text spells a larger number.
using SmallNumber = unsigned __int128;

// The value is a remainder below the target radix, so it fits an int. The two overloads let
// Convert serve both number types.
int ToDigit(SmallNumber value) { return static_cast<int>(value); }
int ToDigit(const BigInteger& value) { return value.ToInt(); }

// Both lists have their most significant digit first. False when the number does not fit.
template <class Number>
bool Convert(std::span<const int> from, int fromRadix, std::span<int> to, int toRadix) {
  // Both radixes are turned into Number first, so that the arithmetic below runs in the wide type
  // and not in int.
  const Number multiplier = fromRadix, divisor = toRadix;
  Number value = 0;
  // Bits 1, 0, 1 bring the value to 1, 2 and then 5.
  for (const int digit : from) value = value * multiplier + digit;
  // Fills from the least significant end, and places that are left over become zero. The value 5
  // in two digits of radix 3 gives 2, then 1, stored as 1, 2.
  for (auto digit = to.rbegin(); digit != to.rend(); ++digit, value /= divisor) {
    *digit = ToDigit(value % divisor);
  }
  return value == 0;
}

}  // namespace

// Where the blocks lie among the bits and the digits. Each bit has an element of its own, so two
// blocks never share one, though they may share a byte of the data.
struct BlockCodec::Layout {
  // Rounds up, so a last block that is only partly filled still counts.
  size_t blocks() const { return (bits + blockBits - 1) / blockBits; }
  // A partly filled block gets just the characters it needs. With blocks of 32 bits in 5
  // characters, 5 bytes take (40 * 5 + 31) / 32 = 7 characters: a full block and one of two.
  size_t chars() const { return (bits * blockChars + blockBits - 1) / blockBits; }
  auto converter() const { return blockBits <= 64 ? Convert<SmallNumber> : Convert<BigInteger>; }

  // The last block may be shorter than the rest, hence the minimum.
  static std::span<int> Block(Digits& all, size_t block, size_t length) {
    return std::span(all).subspan(block * length, std::min(length, all.size() - block * length));
  }

  size_t bits, blockBits, blockChars;
};

BlockCodec::BlockCodec(std::string_view alphabet, int blockMaxBitsCount, TextEncoding encoding,
                       bool reverseOrder, bool parallel, bool maxCompression)
    : Base(Utf8::Decode(alphabet).size(), alphabet, 0, encoding, parallel),
      blockMaxBitsCount(blockMaxBitsCount),
      reverseOrder(reverseOrder),
      maxCompression(maxCompression) {
  // Replaces the block size that Base worked out; blockCharsCount is filled in through the
  // reference. An alphabet of 85 and a limit of 32 give 32 bits in 5 characters.
  blockBitsCount = GetOptimalBitsCount(CharsCount(), blockCharsCount, blockMaxBitsCount);
  if (blockBitsCount == 0) Refuse("The blocks are too small for the alphabet.");
  // At 9 bits to a character, 8 bytes and 9 bytes would both take 8 characters, and Decode could
  // not tell them apart.
  if (maxCompression ? CharsCount() > 256 : blockBitsCount > 8 * blockCharsCount) {
    Refuse("The alphabet is too large for its texts to be decoded.");
  }
  // Has to follow the assignments above, as LayoutFor reads them.
  if (maxCompression) mostCompressedChars = LayoutFor(kMostCompressedBytes).chars();
}

BlockCodec::Layout BlockCodec::LayoutFor(size_t bytes) const {
  const size_t bits = bytes * 8;
  if (maxCompression && bytes > kMostCompressedBytes) {
    Refuse(engine::Format("MaxCompression encodes at most {0} bytes.", kMostCompressedBytes));
  }
  // Empty data takes the ordinary layout even under maximum compression, since a block of zero
  // bits would make Layout divide by zero.
  if (!maxCompression || bytes == 0) {
    return {bits, static_cast<size_t>(blockBitsCount), static_cast<size_t>(blockCharsCount)};
  }
  const BigInteger values = BigInteger::Pow(256, BigInteger(bytes).ToInt());
  size_t chars = 0;
  // Finds the fewest characters with at least as many spellings as there are values. For one byte
  // and 85 characters, 85 is below 256 and 7225 is not, so it takes two.
  for (BigInteger spellings = 1; spellings < values; spellings *= CharsCount()) ++chars;
  return {bits, bits, chars};
}

// The inverse of the layout's character count, rounded down: 7 characters at 32 bits in 5 give 44
// bits, so 5 bytes.
size_t BlockCodec::BytesIn(size_t chars) const {
  if (!maxCompression) return chars * blockBitsCount / blockCharsCount / 8;
  const BigInteger spellings = BigInteger::Pow(CharsCount(), BigInteger(chars).ToInt());
  return (NumericExtension::BitCount(spellings) - 1) / 8;
}

std::string BlockCodec::Encode(std::span<const uint8_t> data) const {
  const Layout layout = LayoutFor(data.size());
  Digits bits(layout.bits), digits(layout.chars());
  // Takes the most significant bit of each byte first, the order that Convert expects.
  for (size_t i = 0; i < bits.size(); ++i) bits[i] = data[i / 8] >> (7 - i % 8) & 1;
  ForEachBlock(layout.blocks(), [&](size_t block) {
    const std::span<int> spelled = Layout::Block(digits, block, layout.blockChars);
    // The result can be ignored, because the layout gives a block enough characters for any value
    // of its bits.
    layout.converter()(Layout::Block(bits, block, layout.blockBits), 2, spelled, CharsCount());
    if (!reverseOrder) std::reverse(spelled.begin(), spelled.end());
  });
  return Spell(digits);
}

Bytes BlockCodec::Decode(std::string_view text) const {
  Digits digits = DigitsOf(Utf8::Decode(text));
  // Checked before BytesIn, which would otherwise raise a large power for an overlong text.
  if (maxCompression && digits.size() > mostCompressedChars) {
    Refuse(
        engine::Format("MaxCompression decodes at most {0} characters, the encoding of {1} bytes.",
                       mostCompressedChars, kMostCompressedBytes));
  }
  Bytes bytes(BytesIn(digits.size()));
  const Layout layout = LayoutFor(bytes.size());
  // With 32 bits in 5 characters, a lone character yields 0 bytes, whose encoding has 0
  // characters, so it is refused.
  if (layout.chars() != digits.size()) Refuse("No data has an encoding of this length.");
  Digits bits(layout.bits);
  ForEachBlock(layout.blocks(), [&](size_t block) {
    const std::span<int> spelled = Layout::Block(digits, block, layout.blockChars);
    if (!reverseOrder) std::reverse(spelled.begin(), spelled.end());
    if (!layout.converter()(spelled, CharsCount(), Layout::Block(bits, block, layout.blockBits),
                            2)) {
      Refuse("A block spells a number that is too large.");
    }
  });
  // The bytes start as zero, so or-ing the bits in is enough.
  for (size_t i = 0; i < bits.size(); ++i) bytes[i / 8] |= bits[i] << (7 - i % 8);
  return bytes;
}

BaseN::BaseN(std::string_view alphabet, int blockMaxBitsCount, TextEncoding encoding,
             bool reverseOrder, bool parallel)
    : BlockCodec(alphabet, blockMaxBitsCount, encoding, reverseOrder, parallel, false) {
  // Runs after the BlockCodec constructor, so an unusable alphabet is reported before an overlong
  // block.
  if (blockMaxBitsCount > 64) Refuse("Blocks of more than 64 bits need BaseBigN.");
}

}  // namespace Jorvu::BaseEncoding
