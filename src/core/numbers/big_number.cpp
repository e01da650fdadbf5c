/*
 * Does decimal arithmetic on a pair of big integers, a significand and a power of ten. The
 * constructors end in Simplify, which strips trailing zeros, so equal values share one form, and
 * GetHashCode depends on that. Sums bring both numbers to the lower exponent through
 * SignificandAt, and Expandable limits the zeros that this or ToString may write.
 */
#include "core/numbers/big_number.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>

#include "core/text/number_text.h"

namespace Jorvu {
namespace {

int Expandable(const BigInteger& zeros) {
  if (zeros > BigNumber::kMaxExpansion) {
    throw std::overflow_error("The exponent is too large to write the number out.");
  }
  return zeros.ToInt();
}

BigInteger TenTo(int power) { return BigInteger::Pow(10, power); }

}  // namespace

BigNumber::BigNumber(BigInteger numBase, BigInteger numExp, bool isUndefinded)
    : significand(std::move(numBase)), exponent(std::move(numExp)), isUndefinded(isUndefinded) {
  Simplify();
}

BigNumber::BigNumber(std::string_view number) {
  const bool negative = number.starts_with('-');
  const size_t mark = number.find_first_of("eE");
  const std::optional<int> power =
      mark == std::string_view::npos ? 0 : TryParseNumber<int>(number.substr(mark + 1));
  std::string digits(number.substr(0, mark).substr(negative ? 1 : 0));
  // "-12.5e-3" gives the digits "12.5" and point 2, then "125", so the value is -125 with exponent
  // -3 - (3 - 2) = -4. Without a point, the erase at the end of the text does nothing.
  const size_t point = std::min(digits.find('.'), digits.size());
  digits.erase(point, 1);
  if (number.empty() || number.find(' ') != std::string_view::npos || !power ||
      digits.find_first_not_of("0123456789") != std::string::npos) {
    throw std::invalid_argument("Not Valid String for BigInteger Class");
  }
  significand = BigInteger::Parse((negative ? "-0" : "0") + digits);
  exponent = BigInteger(*power) - (digits.size() - point);
  Simplify();
}

BigNumber::BigNumber(double value, bool useDoubleToString)
    : BigNumber(!std::isfinite(value) ? Undefined()
                : useDoubleToString   ? BigNumber(ToText(value))
                                      : Exactly(value)) {}

BigNumber BigNumber::Exactly(double value) {
  constexpr int kBits = std::numeric_limits<double>::digits;
  int power = 0;
  // frexp gives a fraction whose 53 bits ldexp moves before the point, so nothing is dropped. 0.5
  // becomes 2^52 with power -53, and 2^52 * 5^53 * 10^-53 simplifies to 5 * 10^-1.
  const BigInteger whole = BigInteger::FromDouble(std::ldexp(std::frexp(value, &power), kBits));
  power -= kBits;
  // Halving is multiplying by five and moving the point.
  return {whole * BigInteger::Pow(power < 0 ? 5 : 2, std::abs(power)), std::min(power, 0), false};
}

bool BigNumber::IsToStringCorrect(double value) {
  return BigNumber(value, false) == BigNumber(value, true);
}

void BigNumber::Simplify() {
  if (isUndefinded) return;
  // Any power of ten divides zero, so the loop below would never end.
  if (significand.isZero()) {
    exponent = 0;
    return;
  }
  // Growing strides take a long run of zeros off in few divisions.
  for (int stride = 1; stride > 0;) {
    const BigInteger factor = TenTo(stride);
    // 5000 loses one zero, then two, leaving 5 with exponent 3; strides 4, 2 and 1 then fail. Only
    // a failure at 1 ends the loop, so no trailing zero is left.
    if ((significand % factor).isZero()) {
      significand /= factor;
      exponent += stride;
      stride *= 2;
    } else {
      stride /= 2;
    }
  }
}

int BigNumber::DigitCount() const {
  return static_cast<int>(BigInteger::Abs(significand).ToString().size());
}

BigInteger BigNumber::SignificandAt(const BigInteger& lowerExponent) const {
  return significand * TenTo(Expandable(exponent - lowerExponent));
}

BigNumber BigNumber::operator+(const BigNumber& other) const {
  // Undefined() has the significand 0, so the shortcuts for zero must come after this test.
  if (isUndefinded || other.isUndefinded) return Undefined();
  if (significand.isZero()) return other;
  if (other.significand.isZero()) return *this;
  const BigInteger lower = std::min(exponent, other.exponent);
  return {SignificandAt(lower) + other.SignificandAt(lower), lower, false};
}

BigNumber BigNumber::operator-(const BigNumber& other) const {
  return *this + BigNumber(-other.significand, other.exponent, other.isUndefinded);
}

BigNumber BigNumber::operator*(const BigNumber& other) const {
  if (isUndefinded || other.isUndefinded) return Undefined();
  return {significand * other.significand, exponent + other.exponent, false};
}

BigNumber BigNumber::operator/(const BigNumber& other) const {
  if (isUndefinded || other.isUndefinded || other.significand.isZero()) return Undefined();
  const int surplus = DigitCount() - other.DigitCount();
  int shift = std::max(0, DIGITS_RESOLUTION - surplus);
  // 1 / 3 starts with shift 20; as 1 < 3, one more place is taken, and 10^21 / 3 gives 21 threes
  // with exponent -21.
  if (surplus <= 0 &&
      BigInteger::Abs(significand) * TenTo(-surplus) < BigInteger::Abs(other.significand)) {
    ++shift;
  }
  return {significand * TenTo(shift) / other.significand, exponent - shift - other.exponent, false};
}

std::partial_ordering BigNumber::operator<=>(const BigNumber& other) const {
  if (isUndefinded || other.isUndefinded) return std::partial_ordering::unordered;
  const int sign = significand.sign();
  if (sign != other.significand.sign()) return sign <=> other.significand.sign();
  // The place of the leading digit decides most cases, without expanding a huge exponent.
  const BigInteger lead = exponent + DigitCount() - (other.exponent + other.DigitCount());
  // With equal leading places the difference decides. Otherwise the higher place wins, reversed
  // for negatives: 1e9 against 999 compares place 10 with 3.
  return (lead.isZero() ? (*this - other).significand.sign() : lead.sign() * sign) <=> 0;
}

bool BigNumber::Equals(const std::any& other) const {
  const auto* number = std::any_cast<BigNumber>(&other);
  return number && *this == *number;
}

size_t BigNumber::GetHashCode() const {
  const std::hash<std::string> hash;
  // Undefined() holds the same digits as zero, and the flag sets their hashes apart.
  return hash(significand.ToString()) + hash(exponent.ToString()) + isUndefinded;
}

std::string BigNumber::ToString() const {
  if (isUndefinded) return "undefined";
  std::string digits = BigInteger::Abs(significand).ToString();
  if (exponent >= 0) {
    digits.append(Expandable(exponent), '0');
  } else {
    // 125 with exponent -4 is padded to "0125" and becomes ".0125". The padding must come first,
    // or the point would land before the start of the text.
    if (-exponent > digits.size()) digits.insert(0, Expandable(-exponent - digits.size()), '0');
    digits.insert(digits.end() + exponent.ToInt(), '.');
  }
  return significand < 0 ? "-" + digits : digits;
}

}  // namespace Jorvu
