#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Jorvu {

// A signed integer of any size, used like an int. Values never change once made, so copies share
// their digits and cost nothing. Division truncates towards zero and throws std::domain_error for
// a zero divisor.
class BigInteger {
 public:
  BigInteger() = default;
  template <class T>
  requires std::is_integral_v<T> BigInteger(T value)
      : BigInteger(static_cast<uint64_t>(value), std::is_signed_v<T>) {}

  // Decimal digits after an optional sign, with blanks allowed around them.
  static std::optional<BigInteger> TryParse(std::string_view text);
  // Throws std::invalid_argument instead.
  static BigInteger Parse(std::string_view text);
  // Drops the fraction. Throws std::overflow_error for a value that is not finite.
  static BigInteger FromDouble(double value);
  // Little-endian two's complement; no bytes give zero.
  static BigInteger FromBytes(std::span<const uint8_t> bytes);
  // Throws std::out_of_range for a negative exponent.
  static BigInteger Pow(const BigInteger& base, int exponent);
  static BigInteger Abs(const BigInteger& value) { return value.sign() < 0 ? -value : value; }

  // -1, 0 or 1.
  int sign() const;
  bool isZero() const { return sign() == 0; }

  std::string ToString() const;
  // An infinity beyond the range of a double.
  double ToDouble() const;
  // These two throw std::overflow_error when the value does not fit.
  int64_t ToInt64() const;
  int ToInt() const;
  // The shortest little-endian two's complement, at least one byte.
  std::vector<uint8_t> ToByteArray() const;

  BigInteger operator-() const;
  friend BigInteger operator+(const BigInteger& a, const BigInteger& b);
  friend BigInteger operator-(const BigInteger& a, const BigInteger& b);
  friend BigInteger operator*(const BigInteger& a, const BigInteger& b);
  friend BigInteger operator/(const BigInteger& a, const BigInteger& b);
  friend BigInteger operator%(const BigInteger& a, const BigInteger& b);
  // The bitwise operators see a negative value as two's complement.
  friend BigInteger operator^(const BigInteger& a, const BigInteger& b);
  friend BigInteger operator&(const BigInteger& a, const BigInteger& b);
  friend BigInteger operator|(const BigInteger& a, const BigInteger& b);
  friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b);
  friend bool operator==(const BigInteger& a, const BigInteger& b) { return (a <=> b) == 0; }

  BigInteger& operator+=(const BigInteger& other) { return *this = *this + other; }
  BigInteger& operator-=(const BigInteger& other) { return *this = *this - other; }
  BigInteger& operator*=(const BigInteger& other) { return *this = *this * other; }
  BigInteger& operator/=(const BigInteger& other) { return *this = *this / other; }
  BigInteger& operator%=(const BigInteger& other) { return *this = *this % other; }

 private:
  struct Body;

  BigInteger(uint64_t bits, bool isSigned);
  explicit BigInteger(Body&& value);
  const Body& body() const;

  // Null stands for zero.
  std::shared_ptr<const Body> shared;
};

}  // namespace Jorvu
