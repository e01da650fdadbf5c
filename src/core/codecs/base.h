#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Jorvu::BaseEncoding {

using Bytes = std::vector<uint8_t>;

// ASCII turns every other character or byte into "?".
enum class TextEncoding { Utf8, Ascii };

// A codec between bytes and text over an alphabet. Alphabets and encoded texts are UTF-8. An
// unusable alphabet, and a text that is not a valid encoding, throw std::invalid_argument.
class Base {
 public:
  virtual ~Base() = default;

  // Whether the codec pads with Special.
  virtual bool HasSpecial() const { return false; }
  virtual std::string Encode(std::span<const uint8_t> data) const = 0;
  virtual Bytes Decode(std::string_view text) const = 0;
  virtual std::string EncodeString(std::string_view text) const;
  // Unlike Decode, it passes over line breaks.
  std::string DecodeToString(std::string_view text) const;

  uint32_t CharsCount() const { return static_cast<uint32_t>(alphabet.size()); }
  int BlockBitsCount() const { return blockBitsCount; }
  int BlockCharsCount() const { return blockCharsCount; }
  double BitsPerChars() const { return static_cast<double>(blockBitsCount) / blockCharsCount; }
  std::string Alphabet() const;
  char32_t Special() const { return special; }
  TextEncoding Encoding() const { return encoding; }
  bool Parallel() const { return parallel; }

  // Zero counts too.
  static bool IsPowerOf2(uint32_t x) { return (x & (x - 1)) == 0; }
  static int Lcm(int a, int b);
  // Both round down, and give 0 for 0.
  static int LogBase2(uint32_t x) { return LogBaseN(x, 2); }
  static int LogBaseN(uint32_t x, uint32_t n);
  // The block size, in digits of the radix, that wastes least when written in charsCount
  // characters; of equals the smallest, and 0 when none fits the limit.
  static int GetOptimalBitsCount(uint32_t charsCount, int& charsCountInBits, int maxBitsCount = 64,
                                 uint32_t radix = 2);
  // In bits; with base2BitsCount only whole bytes are tried.
  static int GetOptimalBitsCount2(uint32_t charsCount, int& charsCountInBits, int maxBitsCount = 64,
                                  bool base2BitsCount = false);

 protected:
  using Digits = std::vector<int>;

  Base(uint32_t charsCount, std::string_view alphabet, char32_t special, TextEncoding encoding,
       bool parallel = false);

  [[noreturn]] static void Refuse(const std::string& problem);
  std::string Spell(const Digits& digits) const;
  // -1 for a character outside the alphabet, which must not lie beyond the alphabet's highest.
  int FindDigit(char32_t character) const;
  int DigitOf(char32_t character) const;
  Digits DigitsOf(std::u32string_view text) const;
  // Passes over the characters for which FindDigit answers -1.
  Digits DigitsAmong(std::string_view text) const;

  // On several threads when the codec is parallel, so each call must touch its own block only.
  void ForEachBlock(size_t blocks, const std::function<void(size_t)>& process) const;

  std::u32string alphabet;
  int blockBitsCount = 0;
  int blockCharsCount = 0;

 private:
  char32_t special;
  TextEncoding encoding;
  bool parallel;
  std::vector<int> invAlphabet;
};

// Makes alphabets and random texts.
namespace StringGenerator {

inline constexpr std::string_view LettersAndDigits =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// The first characters that are neither control characters nor white space, from "!" on.
std::string GetAlphabet(int charsCount);
// From LettersAndDigits, or else from all printable ASCII.
std::string GetRandom(int size, bool onlyLettersAndDigits);

}  // namespace StringGenerator

}  // namespace Jorvu::BaseEncoding
