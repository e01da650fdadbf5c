#pragma once

#include <string>

#include "core/numbers/big_integer.h"

// The texts of amounts and prices, and small tests and mappings on numbers.
namespace Jorvu::NumericExtension {

// Grouped in thousands: "1,234".
std::string FormatNumber(int n);
// Grouped below a million. From there on three decimals after a comma, and a suffix: "1,235M".
// Past the last suffix the power of ten is spelled out: "1,000E+249".
std::string FormatNumber(const BigInteger& n);
// The suffix for a decimal exponent: "", "K", "M", "B", "T", then "aa" to "cz". Throws
// std::out_of_range past those.
std::string GetExponent(int exp);

// Also for numbers beyond the range of a double.
double DivideAndReturnDouble(const BigInteger& x, const BigInteger& y);
// Whether the value lies within the range of a double.
bool SafeCastToDouble(const BigInteger& value);

// Towards zero, to a multiple of `to`. Throws std::domain_error when that is 0.
int RoundTo(int n, int to);
bool SafeEquals(float a, float b, float threshold);
bool Tolerance(float n, float other, float tolerance);
// Both ends included.
bool Between(int n, int min, int max);
bool Between(float n, float min, float max);
float MapRange(float n, float min1, float max1, float min2, float max2);
// Throws std::overflow_error when the first range is empty.
int MapRange(int n, int min1, int max1, int min2, int max2);

// The width of the two's-complement form without a sign byte; 1 for zero.
int BitCount(const BigInteger& value);
// Meaningful only when value and mod share no factor.
BigInteger ModInverse(BigInteger value, const BigInteger& mod);

}  // namespace Jorvu::NumericExtension
