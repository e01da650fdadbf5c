/*
 * Keeps Boost's arbitrary-precision integer behind a shared, constant body, so the header needs no
 * Boost. Arithmetic reads its operands through body(), lets Boost compute a new Number and wraps
 * it in a fresh Body. Text, doubles and bytes enter through the static makers, and the integer
 * conversions leave through Narrow, which checks the range first.
 */
#include "core/numbers/big_integer.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "core/text/number_text.h"

namespace Jorvu {
namespace {

namespace mp = boost::multiprecision;
using Number = mp::number<mp::cpp_int_backend<>, mp::et_off>;

template <class T>
T Narrow(const Number& number) {
  // Tested on the big number, since the conversion itself reports no loss: 2147483648 throws for
  // int, while 2147483647 passes.
  if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) {
    throw std::overflow_error("The big integer does not fit the integer type.");
  }
  return number.convert_to<T>();
}

// Hands the divisor back so that it can stand inside the expression. Boost alone would throw
// std::overflow_error, not the std::domain_error that callers are promised.
const Number& NonZero(const Number& divisor) {
  if (divisor.is_zero()) throw std::domain_error("Attempted to divide by zero.");
  return divisor;
}

}  // namespace

struct BigInteger::Body {
  Number number;
};

// An int of -1 arrives sign-extended as 64 set bits; isSigned decides between reading them as -1
// and as 2^64 - 1.
BigInteger::BigInteger(uint64_t bits, bool isSigned)
    : BigInteger(Body{isSigned ? Number(static_cast<int64_t>(bits)) : Number(bits)}) {}

BigInteger::BigInteger(Body&& value) : shared(std::make_shared<Body>(std::move(value))) {}

const BigInteger::Body& BigInteger::body() const {
  // Default-made numbers hold a null pointer, so reads of the digits must go through here.
  static const Body zero;
  return shared ? *shared : zero;
}

std::optional<BigInteger> BigInteger::TryParse(std::string_view text) {
  text = TrimBlanks(text);
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  // Only one sign has been taken off, so "", "-", "+-5" and "1 2" all end here.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return {};
  // The library would read a leading zero as the mark of an octal number.
  while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
  const Number magnitude{std::string(text)};
  return BigInteger(Body{negative ? -magnitude : magnitude});
}

BigInteger BigInteger::Parse(std::string_view text) {
  const std::optional<BigInteger> value = TryParse(text);
  if (!value) ThrowNotANumber(text);
  return *value;
}

BigInteger BigInteger::FromDouble(double value) {
  if (!std::isfinite(value)) throw std::overflow_error("A big integer must be finite.");
  return BigInteger(Body{Number(std::trunc(value))});
}

BigInteger BigInteger::FromBytes(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return {};
  Number number;
  // import_bits expects the highest byte first, hence the reversed iterators, and reads a plain
  // magnitude. A set top bit then takes off 2^(8n): the single byte 0xFF reads as 255 and becomes
  // 255 - 256 = -1.
  mp::import_bits(number, bytes.rbegin(), bytes.rend(), 8);
  if (bytes.back() >= 0x80) number -= Number(1) << (8 * bytes.size());
  return BigInteger(Body{number});
}

BigInteger BigInteger::Pow(const BigInteger& base, int exponent) {
  // Tested before the cast, which would turn -1 into 4294967295.
  if (exponent < 0) throw std::out_of_range("The exponent must not be negative.");
  return BigInteger(Body{mp::pow(base.body().number, static_cast<unsigned>(exponent))});
}

int BigInteger::sign() const { return body().number.sign(); }
std::string BigInteger::ToString() const { return body().number.str(); }
double BigInteger::ToDouble() const { return body().number.convert_to<double>(); }
int64_t BigInteger::ToInt64() const { return Narrow<int64_t>(body().number); }
int BigInteger::ToInt() const { return Narrow<int>(body().number); }

std::vector<uint8_t> BigInteger::ToByteArray() const {
  // A negative value is the complement of its magnitude less one.
  const bool negative = sign() < 0;
  const Number& number = body().number;
  std::vector<uint8_t> bytes;
  mp::export_bits(negative ? -number - 1 : number, std::back_inserter(bytes), 8);
  // Keeps the top bit free for the sign, and so must come before the flip: 128 becomes 80 00, and
  // -129, stored as 128, becomes 7F FF. -128 is stored as 127 and needs just the byte 80.
  if (bytes.front() >= 0x80) bytes.insert(bytes.begin(), 0);
  if (negative) {
    for (uint8_t& byte : bytes) byte ^= 0xFF;
  }
  return {bytes.rbegin(), bytes.rend()};
}

BigInteger BigInteger::operator-() const { return BigInteger(Body{-body().number}); }

BigInteger operator+(const BigInteger& a, const BigInteger& b) {
  return BigInteger(BigInteger::Body{a.body().number + b.body().number});
}

BigInteger operator-(const BigInteger& a, const BigInteger& b) {
  return BigInteger(BigInteger::Body{a.body().number - b.body().number});
}

BigInteger operator*(const BigInteger& a, const BigInteger& b) {
  return BigInteger(BigInteger::Body{a.body().number * b.body().number});
}

BigInteger operator/(const BigInteger& a, const BigInteger& b) {
  return BigInteger(BigInteger::Body{a.body().number / NonZero(b.body().number)});
}

// The remainder takes the sign of the dividend, so -7 % 3 is -1.
BigInteger operator%(const BigInteger& a, const BigInteger& b) {
  return BigInteger(BigInteger::Body{a.body().number % NonZero(b.body().number)});
}

BigInteger operator^(const BigInteger& a, const BigInteger& b) {
  return BigInteger(BigInteger::Body{a.body().number ^ b.body().number});
}

BigInteger operator&(const BigInteger& a, const BigInteger& b) {
  return BigInteger(BigInteger::Body{a.body().number & b.body().number});
}

BigInteger operator|(const BigInteger& a, const BigInteger& b) {
  return BigInteger(BigInteger::Body{a.body().number | b.body().number});
}

std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
  return a.body().number.compare(b.body().number) <=> 0;
}

}  // namespace Jorvu
