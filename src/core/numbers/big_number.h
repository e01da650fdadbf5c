#pragma once

#include <any>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/numbers/big_integer.h"

namespace Jorvu {

// A decimal number of any size and precision: numBase times ten to the numExp, always kept without
// trailing zeros. Dividing by zero gives an undefined number, which spreads through arithmetic and
// makes every comparison false.
class BigNumber {
 public:
  // How many significant digits a division aims for. It cuts the rest off.
  static constexpr int DIGITS_RESOLUTION = 20;
  // A sum or a text that needs more zeros than this written out throws std::overflow_error.
  static constexpr int kMaxExpansion = 100'000;

  BigNumber(BigInteger numBase, BigInteger numExp, bool isUndefinded);
  // Such as "-12.5" or "1.5e-3". Throws std::invalid_argument for anything else.
  explicit BigNumber(std::string_view number);
  // The exact value of the double, or that of its 15-digit text.
  BigNumber(double value, bool useDoubleToString);

  // Whether the double's text says exactly what the double is.
  static bool IsToStringCorrect(double value);

  const BigInteger& numBase() const { return significand; }
  const BigInteger& numExp() const { return exponent; }
  bool IsUndefined() const { return isUndefinded; }

  void Simplify();
  void CopyFrom(const BigNumber& value) { *this = value; }

  BigNumber operator+(const BigNumber& other) const;
  BigNumber operator-(const BigNumber& other) const;
  BigNumber operator*(const BigNumber& other) const;
  BigNumber operator/(const BigNumber& other) const;

  std::partial_ordering operator<=>(const BigNumber& other) const;
  bool operator==(const BigNumber& other) const { return (*this <=> other) == 0; }
  bool operator!=(const BigNumber& other) const { return *this < other || *this > other; }
  bool Equals(const std::any& other) const;
  size_t GetHashCode() const;

  // Plain decimal without a zero before the point (".5"), or "undefined".
  std::string ToString() const;

 private:
  static BigNumber Undefined() { return {0, 0, true}; }
  static BigNumber Exactly(double value);
  int DigitCount() const;
  // The significand that gives the same value with a lower exponent.
  BigInteger SignificandAt(const BigInteger& lowerExponent) const;

  BigInteger significand;
  BigInteger exponent;
  bool isUndefinded = false;
};

}  // namespace Jorvu
