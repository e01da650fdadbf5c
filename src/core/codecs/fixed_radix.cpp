/*
 * Implements the codecs whose block size is fixed by their format. BitGroupCodec serves the
 * radixes that are powers of two: Regroup moves bits between bytes and digits block by block, and
 * the padding is added or checked around it. Base85 turns four bytes into five digits by
 * arithmetic. Base91 keeps a running store of bits and takes 13 or 14 at a time, so it has no
 * independent blocks.
 */
#include "core/codecs/fixed_radix.h"

#include <algorithm>

#include "core/text/utf8.h"

namespace Jorvu::BaseEncoding {
namespace {

// Cuts one block's bits anew, from values of one width into values of another. What the source
// lacks reads as zero, and what the target has no room for is dropped.
template <class From, class To>
void Regroup(const From& from, int fromBits, To& to, int toBits, size_t block, int blockBits) {
  // Wide enough for a whole block, which is 40 bits at most among the codecs here.
  uint64_t bits = 0;
  for (int at = 0; at < blockBits; at += fromBits) {
    const size_t index = (block * blockBits + at) / fromBits;
    // For the single byte 0x4D in base64, the two absent bytes read as zero and the block is
    // 0x4D0000.
    bits = bits << fromBits | (index < from.size() ? from[index] : 0);
  }
  for (int at = 0; at < blockBits; at += toBits) {
    const size_t index = (block * blockBits + at) / toBits;
    // Takes the values from the top of the block. 0x4D0000 gives 19 and 16, and the other two
    // digits have no place in the target.
    if (index < to.size()) to[index] = bits >> (blockBits - at - toBits) & ((1u << toBits) - 1);
  }
}

size_t DivideUp(size_t count, size_t unit) { return (count + unit - 1) / unit; }

// A pair of basE91 characters has room for a fourteenth bit when the low thirteen are small.
int Base91Width(uint32_t bits) { return (bits & 8191) > 88 ? 13 : 14; }

}  // namespace

// Rounds up: one byte in base64 takes 8 / 6, so 2 characters.
size_t BitGroupCodec::CharsFor(size_t bytes) const {
  return DivideUp(bytes * 8, LogBase2(CharsCount()));
}

std::string BitGroupCodec::Encode(std::span<const uint8_t> data) const {
  Digits digits(CharsFor(data.size()));
  const size_t blocks = DivideUp(digits.size(), blockCharsCount);
  ForEachBlock(blocks, [&](size_t block) {
    Regroup(data, 8, digits, LogBase2(CharsCount()), block, blockBitsCount);
  });
  // Fills the last block: one byte in base64 has 2 digits of 4, so 2 pads follow.
  const size_t pads = HasSpecial() ? blocks * blockCharsCount - digits.size() : 0;
  return Spell(digits) + Utf8::Encode(std::u32string(pads, Special()));
}

Bytes BitGroupCodec::Decode(std::string_view text) const {
  std::u32string characters = Utf8::Decode(text);
  // Kept before the padding is cut, since the check below needs the full length.
  const size_t padded = characters.size();
  // For a text of nothing but padding the search gives npos, and adding 1 wraps it to 0, which
  // leaves an empty text.
  if (HasSpecial()) characters.resize(characters.find_last_not_of(Special()) + 1);
  const Bytes bytes = ToBytes(DigitsOf(characters));
  // The first test refuses lengths that no data has: one base64 character holds 0 whole bytes,
  // which would need 0 characters. The second requires the padded text to fill its blocks. A pad
  // in the middle is refused earlier, by DigitsOf.
  if (CharsFor(bytes.size()) != characters.size() ||
      DivideUp(characters.size(), blockCharsCount) * blockCharsCount != padded) {
    Refuse("The text's length or padding is wrong.");
  }
  return bytes;
}

Bytes BitGroupCodec::ToBytes(const Digits& digits) const {
  const int digitBits = LogBase2(CharsCount());
  Bytes bytes(digits.size() * digitBits / 8);
  // A block is a whole number of bytes, so parallel calls write to different elements.
  ForEachBlock(DivideUp(digits.size(), blockCharsCount),
               [&](size_t block) { Regroup(digits, digitBits, bytes, 8, block, blockBitsCount); });
  return bytes;
}

const std::string Base256::DefaultAlphabet = [] {
  // Leaves out the double quote and jumps from U+007E to U+00A0, which makes 1 + 92 + 163 = 256
  // characters.
  std::u32string characters = U"!";
  for (char32_t c = 0x23; c <= 0x142; c = c == 0x7e ? 0xa0 : c + 1) characters += c;
  return Utf8::Encode(characters);
}();

Base85::Base85(std::string_view alphabet, char32_t special, bool prefixPostfix,
               TextEncoding encoding)
    : Base(85, alphabet, special, encoding), PrefixPostfix(prefixPostfix) {
  // Five digits suffice for four bytes, as 85 to the fifth is 4437053125 and 2 to the 32nd is
  // 4294967296.
  blockBitsCount = 32;
  blockCharsCount = 5;
}

std::string Base85::Encode(std::span<const uint8_t> data) const {
  std::u32string characters;
  for (size_t at = 0; at < data.size(); at += 4) {
    const size_t length = std::min<size_t>(4, data.size() - at);
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | (i < length ? data[at + i] : 0);
    // Only a full block may shrink to "z", because Decode turns that letter into four bytes.
    if (value == 0 && length == 4 && abbreviatesZeros()) {
      characters += 'z';
    } else {
      // A short block of n bytes, filled up with zeros, is written in n + 1 digits. The byte 0x41
      // gives the digits 20 and 75.
      for (size_t i = 0; i <= length; ++i) characters += alphabet[value / Pow85[i] % 85];
    }
  }
  const std::string text = Utf8::Encode(characters);
  return PrefixPostfix ? std::string(Prefix).append(text).append(Postfix) : text;
}

Bytes Base85::Decode(std::string_view text) const {
  if (PrefixPostfix) {
    // The end is looked for after the prefix, so that "<~>" cannot use one tilde for both.
    if (!text.starts_with(Prefix) || !text.substr(Prefix.size()).ends_with(Postfix)) {
      Refuse("ASCII85 encoded data should begin with '<~' and end with '~>'");
    }
    text = text.substr(Prefix.size(), text.size() - Prefix.size() - Postfix.size());
  }
  Bytes bytes;
  uint64_t value = 0;
  int length = 0;
  const auto write = [&](int count) {
    // Five digits can spell more than 32 bits hold, which is why the value is gathered in 64.
    if (value >> 32 != 0) Refuse("An ASCII85 block holds more than four bytes.");
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(value >> (24 - 8 * i)));
    // Clears the state for the next block, so the caller must not need the value or length
    // afterwards.
    value = length = 0;
  };
  for (const char32_t character : Utf8::Decode(text)) {
    if (character == 'z' && abbreviatesZeros()) {
      if (length > 0) Refuse("The character 'z' is invalid inside an ASCII85 block.");
      write(4);
    } else {
      value += uint64_t{Pow85[length++]} * DigitOf(character);
      if (length == 5) write(4);
    }
  }
  // One digit carries less than a byte, so no encoding ends this way.
  if (length == 1) Refuse("The last block of ASCII85 data cannot be a single byte.");
  if (length > 1) {
    // The digits that were left out rounded the value down.
    value += Pow85[length - 1];
    // For the digits 20 and 75 the sum is 1090071875, whose top byte is 64. Adding 614125 lifts it
    // to 65, the byte that was encoded.
    write(length - 1);
  }
  return bytes;
}

Base91::Base91(std::string_view alphabet, char32_t special, TextEncoding encoding)
    : Base(91, alphabet, special, encoding) {
  // Two digits have 91 * 91 = 8281 values, enough for the 8192 of 13 bits.
  blockBitsCount = 13;
  blockCharsCount = 2;
}

std::string Base91::Encode(std::span<const uint8_t> data) const {
  Digits digits;
  int bits = 0, held = 0;
  for (const uint8_t byte : data) {
    bits |= byte << held;
    held += 8;
    // Waits for 14 bits, since the width is not known until the low 13 have been looked at.
    if (held <= 13) continue;
    const int width = Base91Width(bits);
    // With a fourteenth bit the value is at most 8192 + 88 = 8280, the highest that two digits can
    // spell.
    const int value = bits & ((1 << width) - 1);
    digits.insert(digits.end(), {value % 91, value / 91});
    bits >>= width;
    held -= width;
  }
  if (held > 0) digits.push_back(bits % 91);
  // At most 13 bits remain. One digit is enough for up to 7 of them if their value is below 91.
  if (held > 7 || bits > 90) digits.push_back(bits / 91);
  return Spell(digits);
}

Bytes Base91::Decode(std::string_view text) const {
  const Digits digits = DigitsAmong(text);
  Bytes bytes;
  int bits = 0, held = 0;
  for (size_t at = 0; at + 1 < digits.size(); at += 2) {
    const int value = digits[at] + 91 * digits[at + 1];
    bits |= value << held;
    // The low 13 bits are the ones Encode looked at, so the same width comes out. Bits short of a
    // byte wait for the next pair.
    for (held += Base91Width(value); held >= 8; held -= 8, bits >>= 8) {
      bytes.push_back(static_cast<uint8_t>(bits));
    }
  }
  // A lone last digit completes one more byte with the bits still held. After an even count the
  // held bits are just filling and are dropped.
  if (digits.size() % 2 == 1) bytes.push_back(static_cast<uint8_t>(bits | digits.back() << held));
  return bytes;
}

}  // namespace Jorvu::BaseEncoding
