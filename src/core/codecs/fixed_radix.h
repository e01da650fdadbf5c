#pragma once

#include <array>

#include "core/codecs/base.h"

namespace Jorvu::BaseEncoding {

// A codec whose radix is a power of two: each character stands for the next few bits, the most
// significant first.
class BitGroupCodec : public Base {
 public:
  std::string Encode(std::span<const uint8_t> data) const override;
  Bytes Decode(std::string_view text) const override;

 protected:
  using Base::Base;

  // Bits that do not fill a last byte are dropped.
  Bytes ToBytes(const Digits& digits) const;

 private:
  size_t CharsFor(size_t bytes) const;
};

// RFC 4648 base32.
class Base32 : public BitGroupCodec {
 public:
  static constexpr std::string_view DefaultAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
  static constexpr char32_t DefaultSpecial = '=';

  explicit Base32(std::string_view alphabet = DefaultAlphabet, char32_t special = DefaultSpecial,
                  TextEncoding encoding = {})
      : BitGroupCodec(32, alphabet, special, encoding) {}
  bool HasSpecial() const override { return true; }
};

// z-base-32, which is made for people to type: no padding, and separators are passed over.
class ZBase32 : public BitGroupCodec {
 public:
  static constexpr std::string_view DefaultAlphabet = "ybndrfg8ejkmcpqxot1uwisza345h769";
  static constexpr char32_t DefaultSpecial = 0;

  explicit ZBase32(std::string_view alphabet = DefaultAlphabet, char32_t special = DefaultSpecial,
                   TextEncoding encoding = {})
      : BitGroupCodec(32, alphabet, special, encoding) {}
  Bytes Decode(std::string_view text) const override { return ToBytes(DigitsAmong(text)); }
};

// RFC 4648 base64.
class Base64 : public BitGroupCodec {
 public:
  static constexpr std::string_view DefaultAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  static constexpr char32_t DefaultSpecial = '=';

  explicit Base64(std::string_view alphabet = DefaultAlphabet, char32_t special = DefaultSpecial,
                  TextEncoding encoding = {}, bool parallel = false)
      : BitGroupCodec(64, alphabet, special, encoding, parallel) {}
  bool HasSpecial() const override { return true; }
};

// One character for each byte.
class Base256 : public BitGroupCodec {
 public:
  // U+0021, U+0023 to U+007E and U+00A0 to U+0142.
  static const std::string DefaultAlphabet;
  static constexpr char32_t DefaultSpecial = 0;

  explicit Base256(std::string_view alphabet = DefaultAlphabet, char32_t special = DefaultSpecial,
                   TextEncoding encoding = {})
      : BitGroupCodec(256, alphabet, special, encoding) {}
};

// Ascii85. Four zero bytes are written as "z", unless the alphabet needs that letter as a digit.
class Base85 : public Base {
 public:
  static constexpr std::string_view DefaultAlphabet =
      "!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstu";
  static constexpr char32_t DefaultSpecial = 0;
  static constexpr std::string_view Prefix = "<~";
  static constexpr std::string_view Postfix = "~>";
  static constexpr std::array<uint32_t, 5> Pow85{85 * 85 * 85 * 85, 85 * 85 * 85, 85 * 85, 85, 1};

  explicit Base85(std::string_view alphabet = DefaultAlphabet, char32_t special = DefaultSpecial,
                  bool prefixPostfix = false, TextEncoding encoding = {});
  std::string Encode(std::span<const uint8_t> data) const override;
  Bytes Decode(std::string_view text) const override;

  bool PrefixPostfix;

 private:
  bool abbreviatesZeros() const { return alphabet.find('z') == std::u32string::npos; }
};

// basE91. Decoding passes over separators.
class Base91 : public Base {
 public:
  static constexpr std::string_view DefaultAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
      "!#$%&()*+,./:;<=>?@[]^_`{|}~\"";
  static constexpr char32_t DefaultSpecial = 0;

  explicit Base91(std::string_view alphabet = DefaultAlphabet, char32_t special = DefaultSpecial,
                  TextEncoding encoding = {});
  std::string Encode(std::span<const uint8_t> data) const override;
  Bytes Decode(std::string_view text) const override;
};

}  // namespace Jorvu::BaseEncoding
