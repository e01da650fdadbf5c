/*
 * Checks big integers, amount formatting, the type-checked numeric wrapper and decimal big
 * numbers. Most tests run a table of inputs and expected texts, since a text shows every digit
 * where a double would hide the difference. Failure has several forms that must stay distinct:
 * TryParse returns an empty result, conversions and divisions of integers throw, and a BigNumber
 * divided by zero becomes undefined and carries that through later arithmetic.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/numbers/big_number.h"
#include "core/numbers/numeric_extension.h"
#include "core/numbers/numeric_type.h"
#include "core/reflection/object_extension.h"

namespace Jorvu {
namespace {

using namespace NumericExtension;

BigInteger TenTo(int power) { return BigInteger::Pow(10, power); }

TEST(BigIntegerTest, ParsesDecimalOnlyAndRefusesWhatDoesNotFit) {
  EXPECT_EQ(BigInteger::Parse(" -0010 "), -10);
  for (const char* text : {"", "-", "0x10", "1.0", "1 2"}) EXPECT_FALSE(BigInteger::TryParse(text));
  EXPECT_EQ(BigInteger(UINT64_MAX).ToString(), "18446744073709551615");
  EXPECT_EQ(BigInteger(INT64_MIN).ToInt64(), INT64_MIN);
  // Division cuts towards zero; rounding down would give -4.
  EXPECT_EQ(BigInteger(-7) / 2, -3);
  EXPECT_THROW(TenTo(10).ToInt(), std::overflow_error);
  EXPECT_THROW(BigInteger(1) % 0, std::domain_error);
  EXPECT_THROW(BigInteger::FromDouble(NAN), std::overflow_error);
}

TEST(BigIntegerTest, BytesAreTheShortestTwosComplement) {
  // The lowest byte comes first, so 258 = 2 + 1 * 256 is {2, 1}. The top bit of the last byte is
  // the sign: 128 needs an extra 0 or it would read back as -128, which is {128} alone.
  const std::pair<int, std::vector<uint8_t>> cases[] = {
      {0, {0}},    {127, {127}},  {128, {128, 0}},   {258, {2, 1}},
      {-1, {255}}, {-128, {128}}, {-129, {127, 255}}};
  for (const auto& [value, bytes] : cases) {
    EXPECT_EQ(BigInteger(value).ToByteArray(), bytes) << value;
    EXPECT_EQ(BigInteger::FromBytes(bytes), value);
  }
  // Zero counts as one bit wide.
  EXPECT_EQ(BitCount(0), 1);
  EXPECT_EQ(BitCount(255), 8);
  EXPECT_EQ(BitCount(256), 9);
}

TEST(NumericExtensionTest, AmountsTakeASuffixFromAMillionOn) {
  // Amounts with a suffix keep four significant digits and the comma sets off the last three
  // places. Thus 999,499,999 becomes 999,500M, but 999,950,000 rounds up to a full thousand
  // millions and moves on to 1,000B. Past the last suffix, cz, an exponent in steps of three takes
  // over, so ten to the 400th is 10,000E+399.
  const std::pair<BigInteger, const char*> cases[] = {{0, "0"},
                                                      {999'999, "999,999"},
                                                      {-500'000'000, "-500,000,000"},
                                                      {1'000'000, "1,000M"},
                                                      {1'234'567, "1,235M"},
                                                      {999'499'999, "999,500M"},
                                                      {999'999'500, "1,000B"},
                                                      {999'950'000, "1,000B"},
                                                      {TenTo(15), "1,000aa"},
                                                      {TenTo(93), "1,000ba"},
                                                      {TenTo(248), "100,000cz"},
                                                      {TenTo(249) - 1, "1,000E+249"},
                                                      {TenTo(400), "10,000E+399"}};
  for (const auto& [amount, text] : cases) EXPECT_EQ(FormatNumber(amount), text);
  // A plain int is only grouped, however large; the suffixes belong to the BigInteger overload.
  EXPECT_EQ(FormatNumber(1'234'567), "1,234,567");
  EXPECT_THROW(GetExponent(249), std::out_of_range);
}

TEST(NumericExtensionTest, DividesBeyondTheRangeOfADouble) {
  // Both operands exceed the largest double, so converting them before dividing would give NaN
  // instead of -10.
  EXPECT_NEAR(DivideAndReturnDouble(-TenTo(400), TenTo(399)), -10, 1e-12);
  // A quotient too small for a double becomes zero but keeps its minus sign.
  EXPECT_TRUE(std::signbit(DivideAndReturnDouble(-1, TenTo(400))));
  EXPECT_EQ(DivideAndReturnDouble(TenTo(700), -3), -INFINITY);
}

TEST(NumericExtensionTest, IntegerArithmetic) {
  // 3 * 4 = 12 leaves 1 when divided by 11, and 17 * 2753 = 46801 leaves 1 when divided by 3120.
  EXPECT_EQ(ModInverse(3, 11), 4);
  EXPECT_EQ(ModInverse(17, 3120), 2753);
  // The multiple nearer to zero is taken, though -20 is closer to -19.
  EXPECT_EQ(RoundTo(-19, 5), -15);
  EXPECT_THROW(RoundTo(1, 0), std::domain_error);
  EXPECT_EQ(MapRange(1, 0, 2, 0, 5), 2);
  EXPECT_THROW(MapRange(1, 2, 2, 0, 5), std::overflow_error);
}

TEST(NumericTypeTest, ComparesNumbersOfOneType) {
  const NumericType<int> five(5);
  EXPECT_TRUE(five == NumericType<int>(5) && five <= NumericType<int>(5) &&
              five < NumericType<int>(6));
  // These two values would be equal as doubles, so they must be compared as integers.
  EXPECT_TRUE(NumericType<>(UINT64_MAX) > NumericType<>(UINT64_MAX - 1));
  EXPECT_TRUE(five.Equals(five));
  // Equals answers false for a different wrapper type, whereas ordering two wrappers with
  // different content types throws.
  EXPECT_FALSE(five.Equals(NumericType<>(5)));
  EXPECT_THROW((void)(NumericType<>(5) < NumericType<>(5.0)), InvalidCastException);
  EXPECT_THROW(NumericType<bool>(true), NumericTypeExpectedException);
  NumericType<> spoiled(1);
  // The untyped wrapper accepts text here, and the failure appears only when the value is
  // compared.
  spoiled.SetValue("one");
  EXPECT_THROW((void)(spoiled > spoiled), NumericTypeExpectedException);
}

TEST(BigNumberTest, ArithmeticMatchesAReference) {
  // From Python's decimal; the quotient is cut after 20 digits.
  const struct {
    const char *a, *b, *sum, *difference, *product, *quotientBegins;
  } cases[] = {{"1", "3", "4", "-2", "3", ".33333333333333333333"},
               {"-2", "3", "1", "-5", "-6", "-.66666666666666666666"},
               {"10", "4", "14", "6", "40", "2.5"},
               {"1.5", "2.25", "3.75", "-.75", "3.375", ".66666666666666666666"},
               {"7e12", "-0.0003", "6999999999999.9997", "7000000000000.0003", "-2100000000",
                "-23333333333333333.333"},
               {"123456789.123456789", "7.7e-5", "123456789.123533789", "123456789.123379789",
                "9506.172762506172753", "1603334923681.257"}};
  for (const auto& c : cases) {
    const BigNumber a(c.a), b(c.b);
    EXPECT_EQ((a + b).ToString(), c.sum);
    EXPECT_EQ((a - b).ToString(), c.difference);
    EXPECT_EQ((a * b).ToString(), c.product);
    EXPECT_TRUE((a / b).ToString().starts_with(c.quotientBegins)) << (a / b).ToString();
    // The sign of the expected difference tells which operand is smaller, so the table needs no
    // column for it.
    EXPECT_EQ(a < b, c.difference[0] == '-');
  }
  // The digits are cut and not rounded, or the last one would be 7.
  EXPECT_EQ((BigNumber("2") / BigNumber("3")).ToString(), "." + std::string(21, '6'));
  // With false as the second argument the exact binary value is written out, not the short text
  // 0.1.
  EXPECT_EQ(BigNumber(0.1, false).ToString(),
            ".1000000000000000055511151231257827021181583404541015625");
  EXPECT_EQ(BigNumber(-1e23, false).ToString(), "-99999999999999991611392");
}

TEST(BigNumberTest, ReadsAndWritesTexts) {
  // A missing mantissa counts as zero, as in "e5" and "-". A plus sign is accepted in the exponent
  // but not in front of the number.
  const std::pair<const char*, const char*> cases[] = {
      {"1200", "1200"},   {"012.50", "12.5"}, {"-0.05", "-.05"}, {"123E-3", ".123"},
      {"1.5e+3", "1500"}, {"e5", "0"},        {"-", "0"}};
  for (const auto& [text, printed] : cases) EXPECT_EQ(BigNumber(text).ToString(), printed);
  for (const char* text : {"", "1e", "1ex", "+1", "1.2.3", "1e 2", "--1", "1e9999999999"}) {
    EXPECT_THROW(BigNumber{text}, std::invalid_argument) << text;
  }
  EXPECT_EQ(BigNumber("12000000").numExp(), 6);
  EXPECT_TRUE(BigNumber::IsToStringCorrect(0.5));
  EXPECT_TRUE(BigNumber::IsToStringCorrect(1e20));
  EXPECT_FALSE(BigNumber::IsToStringCorrect(0.1));
}

TEST(BigNumberTest, UndefinedSpreadsAndComparesFalse) {
  const BigNumber one("1"), undefined = one / BigNumber("0");
  EXPECT_EQ((undefined * one + one).ToString(), "undefined");
  EXPECT_TRUE(BigNumber(INFINITY, true).IsUndefined());
  // Even != is false for an undefined value, unlike NaN, so it cannot be used to detect one;
  // IsUndefined can.
  EXPECT_FALSE(undefined == one || undefined != one || undefined <= one || undefined >= one);
}

TEST(BigNumberTest, AHugeExponentIsUsableButNeverExpanded) {
  const BigNumber huge("1e2000000000"), one("1");
  // The product's exponent is 4000000000, beyond a 32-bit int. Multiplying and comparing work from
  // exponents, whereas adding 1 or printing would need billions of digits and throws instead.
  EXPECT_TRUE(huge * huge > huge && one / huge < one && BigNumber("-1") * huge < BigNumber("-1"));
  EXPECT_THROW(huge + one, std::overflow_error);
  EXPECT_THROW(huge.ToString(), std::overflow_error);
  EXPECT_THROW((one / huge).ToString(), std::overflow_error);
}

}  // namespace
}  // namespace Jorvu
