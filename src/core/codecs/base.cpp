/*
 * Holds what the codecs share: the checked alphabet with its reverse table, the search for a good
 * block size, the conversions between text and digits, and the loop over blocks. The constructor
 * fills the alphabet and the table, and the codecs then read them through Spell and the digit
 * lookups. EncodeString and DecodeToString wrap the virtual Encode and Decode with the handling of
 * the text encoding. StringGenerator stands apart and makes alphabets and random strings.
 */
#include "core/codecs/base.h"

#include <algorithm>
#include <future>
#include <numeric>
#include <stdexcept>
#include <thread>
#include <utility>

#include "core/numbers/big_integer.h"
#include "core/text/utf8.h"
#include "engine/base/format.h"
#include "engine/base/random.h"

namespace Jorvu::BaseEncoding {
namespace {

// Works on decoded characters and on raw bytes alike. A character of two UTF-8 bytes becomes one
// "?" in the first case and two in the second.
template <class Text>
std::string ToAscii(const Text& characters) {
  std::string text;
  for (const char32_t c : characters) text += c < 0x80 ? static_cast<char>(c) : '?';
  return text;
}

// Counts in whole numbers: logarithms fall on the wrong side of the exact fits of radix 8 or 64.
int BestBlock(uint32_t charsCount, int& bestChars, int maxLength, uint32_t radix, int stride) {
  // With fewer than two characters the number of spellings would not grow, and the inner loop
  // below would not end.
  if (charsCount < 2) throw std::invalid_argument("An alphabet needs at least two characters.");
  // A shorter block would not fill even one character, so it is not considered.
  const int shortest = Base::LogBaseN(charsCount, radix);
  int bestLength = bestChars = 0;
  int chars = 0;
  BigInteger values = 1, spellings = 1;
  for (int length = 1; length <= maxLength; ++length) {
    // Keeps chars at the fewest characters that can spell the current length. It carries over from
    // one length to the next, so it must run even for lengths that are then skipped.
    for (values *= radix; spellings < values; spellings *= charsCount) ++chars;
    if (length < shortest || length % stride != 0) continue;
    // Compares length per character by cross-multiplying, in 64 bits against overflow. For 85
    // characters, 32 bits in 5 beat 19 in 3, as 96 > 95. The strict comparison keeps the smaller
    // of equals: for 64 characters, 12 bits in 2 do not replace 6 in 1.
    if (bestLength == 0 || int64_t{length} * bestChars > int64_t{bestLength} * chars) {
      bestLength = length;
      bestChars = chars;
    }
  }
  return bestLength;
}

}  // namespace

Base::Base(uint32_t charsCount, std::string_view alphabetText, char32_t special,
           TextEncoding encoding, bool parallel)
    : alphabet(Utf8::Decode(alphabetText)),
      special(special),
      encoding(encoding),
      parallel(parallel) {
  if (alphabet.size() != charsCount) {
    Refuse(engine::Format("Base string should contain {0} chars", charsCount));
  }
  // Must come before the table is built, because an empty alphabet has no highest character to
  // dereference.
  if (charsCount < 2) Refuse("An alphabet needs at least two characters.");
  // Indexed by code point up to the alphabet's highest, with -1 for the gaps.
  invAlphabet.assign(*std::max_element(alphabet.begin(), alphabet.end()) + 1, -1);
  for (int digit = 0; digit < std::ssize(alphabet); ++digit) {
    // The exchange returns the earlier entry, so a value of zero or more means the character was
    // already there.
    if (std::exchange(invAlphabet[alphabet[digit]], digit) >= 0) {
      Refuse("Base string should contain distinct chars");
    }
  }
  if (alphabet.find(special) != std::u32string::npos) {
    Refuse("Base string should not contain special char");
  }
  // The smallest block that is whole in both bytes and characters when the radix is a power of
  // two: 32 characters give 40 bits in 8, and 64 give 24 in 4. Codecs with other radixes overwrite
  // both numbers.
  blockBitsCount = Lcm(LogBase2(charsCount), 8);
  blockCharsCount = blockBitsCount / LogBase2(charsCount);
}

// UTF-8 text is encoded byte for byte; for ASCII it is decoded first, so that a foreign character
// counts once.
std::string Base::EncodeString(std::string_view text) const {
  const std::string bytes =
      encoding == TextEncoding::Ascii ? ToAscii(Utf8::Decode(text)) : std::string(text);
  return Encode(Bytes(bytes.begin(), bytes.end()));
}

// The line breaks go before Decode sees the text, as it may refuse them.
std::string Base::DecodeToString(std::string_view text) const {
  std::string joined(text);
  std::erase_if(joined, [](char c) { return c == '\r' || c == '\n'; });
  const Bytes bytes = Decode(joined);
  return encoding == TextEncoding::Ascii ? ToAscii(bytes)
                                         : Utf8::Repair(std::string(bytes.begin(), bytes.end()));
}

std::string Base::Alphabet() const { return Utf8::Encode(alphabet); }

// Computed in 64 bits, because the multiple of two ints may not fit an int.
int Base::Lcm(int a, int b) { return BigInteger(std::lcm<int64_t, int64_t>(a, b)).ToInt(); }

// Counts whole divisions: 85 in base 2 goes 42, 21, 10, 5, 2, 1 and gives 6. A base of 1 would
// loop without end, and 0 would divide by zero.
int Base::LogBaseN(uint32_t x, uint32_t n) {
  if (n < 2) Refuse("A logarithm needs a base of at least two.");
  int times = 0;
  for (; x >= n; x /= n) ++times;
  return times;
}

int Base::GetOptimalBitsCount(uint32_t charsCount, int& charsCountInBits, int maxBitsCount,
                              uint32_t radix) {
  return BestBlock(charsCount, charsCountInBits, maxBitsCount, radix, 1);
}

// The stride of 8 restricts the search to whole bytes.
int Base::GetOptimalBitsCount2(uint32_t charsCount, int& charsCountInBits, int maxBitsCount,
                               bool base2BitsCount) {
  return BestBlock(charsCount, charsCountInBits, maxBitsCount, 2, base2BitsCount ? 8 : 1);
}

void Base::Refuse(const std::string& problem) { throw std::invalid_argument(problem); }

// The digits index the alphabet unchecked, so they must lie below CharsCount.
std::string Base::Spell(const Digits& digits) const {
  std::u32string text;
  for (const int digit : digits) text += alphabet[digit];
  return Utf8::Encode(text);
}

// For the alphabet "AB", "@" gives -1 while "C" lies past the table and throws.
int Base::FindDigit(char32_t character) const {
  if (character >= invAlphabet.size()) Refuse("The text holds a character beyond the alphabet.");
  return invAlphabet[character];
}

int Base::DigitOf(char32_t character) const {
  const int digit = FindDigit(character);
  if (digit < 0) Refuse("The text holds a character that is not in the alphabet.");
  return digit;
}

Base::Digits Base::DigitsOf(std::u32string_view text) const {
  Digits digits;
  for (const char32_t character : text) digits.push_back(DigitOf(character));
  return digits;
}

// Still throws for a character beyond the alphabet's highest, as FindDigit does.
Base::Digits Base::DigitsAmong(std::string_view text) const {
  Digits digits;
  for (const char32_t character : Utf8::Decode(text)) digits.push_back(FindDigit(character));
  std::erase(digits, -1);
  return digits;
}

void Base::ForEachBlock(size_t blocks, const std::function<void(size_t)>& process) const {
  // At least one range is kept, even for no blocks or when hardware_concurrency answers 0.
  const size_t ranges = std::max<size_t>(
      1, parallel ? std::min<size_t>(blocks, std::thread::hardware_concurrency()) : 1);
  const auto run = [&](size_t range) {
    // Splits as evenly as whole numbers allow: 10 blocks in 4 ranges begin at 0, 2, 5 and 7.
    for (size_t i = range * blocks / ranges; i < (range + 1) * blocks / ranges; ++i) process(i);
  };
  // A future waits for its thread as it goes, so an error leaves none running.
  std::vector<std::future<void>> workers;
  // Starts at 1 because the calling thread takes range 0 itself.
  for (size_t range = 1; range < ranges; ++range) {
    workers.push_back(std::async(std::launch::async, run, range));
  }
  run(0);
  // Waits for the worker, and rethrows here what its block threw.
  for (std::future<void>& worker : workers) worker.get();
}

namespace StringGenerator {

std::string GetAlphabet(int charsCount) {
  std::u32string characters;
  for (char32_t c = 0; std::ssize(characters) < charsCount; ++c) {
    if (c > 0x10ffff) throw std::invalid_argument("There are not that many characters.");
    // Surrogates are not characters of their own and have no valid UTF-8 form.
    const bool surrogate = c >= 0xd800 && c < 0xe000;
    if (!surrogate && !Utf8::IsControl(c) && !Utf8::IsWhiteSpace(c)) characters += c;
  }
  return Utf8::Encode(characters);
}

std::string GetRandom(int size, bool onlyLettersAndDigits) {
  engine::Rng rng(engine::Random::FreshSeed());
  // A negative size gives an empty text.
  std::string text(std::max(size, 0), ' ');
  for (char& symbol : text) {
    symbol = onlyLettersAndDigits
                 ? LettersAndDigits[rng.Range(0, static_cast<int>(LettersAndDigits.size()))]
                 : static_cast<char>(rng.Range(32, 127));
  }
  return text;
}

}  // namespace StringGenerator
}  // namespace Jorvu::BaseEncoding
