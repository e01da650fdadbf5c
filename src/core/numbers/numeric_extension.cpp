/*
 * Writes amounts as short texts and holds small helpers for ratios, ranges and modular arithmetic.
 * FormatNumber works on the exact decimal digits of a big integer and gets its suffix from
 * GetExponent as long as there is one. DivideAndReturnDouble asks SafeCastToDouble whether plain
 * floating-point division will do, and scales in integers otherwise.
 */
#include "core/numbers/numeric_extension.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <stdexcept>
#include <utility>

#include "core/math/math_util.h"
#include "engine/base/format.h"

namespace Jorvu::NumericExtension {
namespace {

constexpr int kNamedSuffixes = 5;
constexpr int kSuffixes = kNamedSuffixes + 3 * 26;
constexpr int kDoubleMaxScale = 308;

std::string GroupThousands(std::string digits) {
  const int firstDigit = digits.starts_with('-') ? 1 : 0;
  // Going from the right keeps the remaining positions valid. "-123" gets no comma after its sign,
  // as its first position is 1.
  for (auto at = std::ssize(digits) - 3; at > firstDigit; at -= 3) digits.insert(at, 1, ',');
  return digits;
}

}  // namespace

std::string FormatNumber(int n) { return engine::Format("{0:N0}", n); }

std::string FormatNumber(const BigInteger& n) {
  const std::string digits = n.ToString();
  // Negative amounts of any size also take this branch and get no suffix.
  if (n < 1'000'000) return GroupThousands(digits);

  // The exponent is that of the number rounded to four digits, so "1000,000M" never appears.
  const bool roundsUp = digits.compare(0, 5, "99995") >= 0;
  // 1234567 has exponent 6 and gives 1235, so "1,235M"; 999950000 rounds up to exponent 9 and
  // gives 1000, so "1,000B".
  const int exp = (static_cast<int>(digits.size()) - (roundsUp ? 0 : 1)) / 3 * 3;
  // Rounding the exact thousandths keeps the halves right, which a double would not.
  const BigInteger thousandth = BigInteger::Pow(10, exp - 3);
  const std::string mantissa = GroupThousands(((n + thousandth / 2) / thousandth).ToString());
  return mantissa + (exp / 3 < kSuffixes ? GetExponent(exp) : engine::Format("E+{0}", exp));
}

std::string GetExponent(int exp) {
  static constexpr const char* kNamed[kNamedSuffixes] = {"", "K", "M", "B", "T"};
  const int index = exp / 3;
  if (index < 0 || index >= kSuffixes) throw std::out_of_range("The exponent has no suffix.");
  if (index < kNamedSuffixes) return kNamed[index];
  const int pair = index - kNamedSuffixes;
  // Exponent 96 has index 32 and pair 27, which gives "bb".
  return {static_cast<char>('a' + pair / 26), static_cast<char>('a' + pair % 26)};
}

double DivideAndReturnDouble(const BigInteger& x, const BigInteger& y) {
  if (SafeCastToDouble(x) && SafeCastToDouble(y)) return x.ToDouble() / y.ToDouble();

  // The quotient is taken 308 places too high. The shift comes off in integers until the value
  // fits a double, and in floating point from there.
  const double sign = x.sign() * y.sign() < 0 ? -1 : 1;
  // 10^400 / 10^390 becomes 10^318; ten integer divisions bring it to 10^308, and the other 298
  // are done on the double, giving about 1e10.
  BigInteger shifted = x * BigInteger::Pow(10, kDoubleMaxScale) / y;
  if (shifted.isZero()) return sign * 0.0;
  int places = kDoubleMaxScale;
  for (; places > 0 && !SafeCastToDouble(shifted); --places) shifted /= 10;
  if (places == 0) return sign * std::numeric_limits<double>::infinity();
  double quotient = shifted.ToDouble();
  for (; places > 0; --places) quotient /= 10;
  return quotient;
}

bool SafeCastToDouble(const BigInteger& value) {
  static const BigInteger largest = BigInteger::FromDouble(std::numeric_limits<double>::max());
  return BigInteger::Abs(value) <= largest;
}

int RoundTo(int n, int to) {
  if (to == 0) throw std::domain_error("Attempted to divide by zero.");
  // The wider type holds the quotient of the lowest int and -1. 17 to 5 gives 15, and -17 gives
  // -15.
  return static_cast<int>(int64_t{n} / to * to);
}

bool SafeEquals(float a, float b, float threshold) { return MathUtil::IsSame(a, b, threshold); }
bool Tolerance(float n, float other, float tolerance) { return SafeEquals(n, other, tolerance); }
bool Between(int n, int min, int max) { return min <= n && n <= max; }
bool Between(float n, float min, float max) { return min <= n && n <= max; }

float MapRange(float n, float min1, float max1, float min2, float max2) {
  return (n - min1) / (max1 - min1) * (max2 - min2) + min2;
}

int MapRange(int n, int min1, int max1, int min2, int max2) {
  const auto real = [](int64_t value) { return static_cast<float>(value); };
  const float fraction = real(int64_t{n} - min1) / (real(max1) - real(min1));
  return RoundToInt(fraction * real(int64_t{max2} - min2) + real(min2));
}

int BitCount(const BigInteger& value) {
  const std::vector<uint8_t> bytes = value.ToByteArray();
  // The last byte is the highest one: 255 is FF 00, so it counts 8 + 0 bits.
  return std::max(1, static_cast<int>((bytes.size() - 1) * 8 + std::bit_width(bytes.back())));
}

BigInteger ModInverse(BigInteger value, const BigInteger& mod) {
  BigInteger rest = mod, inverse = 0, next = 1;
  while (value > 0) {
    const BigInteger times = rest / value;
    // Extended Euclid: inverse times the first value stays equal to rest modulo mod. For 3 and 7,
    // inverse goes 0, 1, -2, and -2 + 7 = 5, with 3 * 5 = 2 * 7 + 1.
    rest = std::exchange(value, rest % value);
    inverse = std::exchange(next, inverse - times * next);
  }
  inverse %= mod;
  return inverse < 0 ? (inverse + mod) % mod : inverse;
}

}  // namespace Jorvu::NumericExtension
