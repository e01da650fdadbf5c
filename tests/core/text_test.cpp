/*
 * Checks the text helpers: number codes, joining and formatting, the chained builder, and parsing
 * and writing of colors, vectors and rotations. Much of it pins down odd inputs, such as
 * characters of several bytes, empty parts, overflow and malformed text. Two pieces keep state
 * between calls, the builder shared within one thread and the memory of parsed vectors, so the
 * order of calls matters in their tests.
 */
#include <thread>

#include "core/geometry/vector_extensions.h"
#include "core/text/base27.h"
#include "core/text/string_extension.h"
#include "core/text/string_op.h"
#include "core/text/string_util.h"
#include "support/engine_test.h"

namespace Jorvu {
namespace {

using namespace StringExtension;
using engine::Color;
using engine::Vec3;
using TextTest = EngineTest;

TEST_F(TextTest, PlayerCodesRoundTrip) {
  const Base27 codes("_abcdefghijklmnopqrstuvwxyz");
  // A character's place in the alphabet is its digit value, the first being 0. So 27 is 1 * 27 +
  // 0, "a_", and 387,420,488 is 27^6 - 1, the top digit six times.
  const std::pair<int64_t, const char*> cases[] = {
      {0, "_"}, {26, "z"}, {27, "a_"}, {387'420'488, "zzzzzz"}};
  for (const auto& [number, code] : cases) {
    EXPECT_EQ(codes.Encode(number), code);
    // Leading zero digits add nothing to the number.
    EXPECT_EQ(codes.Decode(std::string("__") + code), number);
  }
  EXPECT_EQ(codes.Decode(codes.Encode(INT64_MAX)), INT64_MAX);
  // An unknown character counts as -1 instead of failing: 1 * 27 - 1 = 26.
  EXPECT_EQ(codes.Decode("a?"), 26);
  // Overflow wraps: seventy binary ones fill all 64 bits, which reads as -1.
  EXPECT_EQ(Base27("01").Decode(std::string(70, '1')), -1);
  EXPECT_THROW(codes.Encode(-1), std::out_of_range);
  EXPECT_THROW(Base27("a"), std::invalid_argument);
  // Digits are characters, not bytes.
  const Base27 greek("αβγ");
  EXPECT_EQ(greek.Encode(5), "βγ");
  EXPECT_EQ(greek.Decode("ααβγ"), 5);
  // Two bytes but a single character, so too short for an alphabet, just like "a" above.
  EXPECT_THROW(Base27("é"), std::invalid_argument);
}

TEST_F(TextTest, MissingValuesAddNothingButKeepTheirSeparators) {
  using Maybe = std::optional<std::string>;
  EXPECT_EQ(StringUtil::Concat("a", 1, Maybe(), true), "a1True");
  EXPECT_EQ(StringUtil::Join("-", std::vector<Maybe>{"x", {}, "z"}), "x--z");
  // A separator goes in once there is text before it. The leading empty part therefore leaves no
  // trace, while the trailing one still adds its slash.
  EXPECT_EQ(StringUtil::Combine({"", "a/", "b", ""}), "a//b/");
  EXPECT_EQ(StringUtil::Format("abc", std::vector<engine::FormatArg>()), "");
  EXPECT_EQ(StringUtil::Format("{1}{0:00}", 7, "x"), "x07");
}

TEST_F(TextTest, TheBuilderWorksOnCharacters) {
  StringOp text = StringOp::small() + " \u3000été " + 5 + '!' + "\t ";
  // Trim also removes the wide space and the tab. The calls change text itself: "ÉTÉ 5!" becomes
  // "ÉÉTÉÉ 5!", loses its first character and is left with 7, counted as characters and not bytes.
  EXPECT_EQ(text.Trim().ToUpper().Replace("É", "ÉÉ").Remove(0, 1).ToString(), "ÉTÉÉ 5!");
  EXPECT_EQ(text.Length(), 7);
  // Only "É" is left after the removal, and the builder is then appended to itself.
  EXPECT_EQ((text.Remove(1, 6) + text).ToLower().ToString(), "éé");
  EXPECT_THROW(text.Remove(1, 2), std::out_of_range);
  // Trim leaves a text of nothing but spaces as it is.
  EXPECT_EQ((StringOp::small() + "   ").Trim().ToString(), "   ");
}

TEST_F(TextTest, TheSharedBuilderBelongsToOneThread) {
  const StringOp shared = StringOp::i() + "mine";
  std::string other;
  // The other thread gets an error and a builder of its own, so its words cannot mix with "mine".
  std::thread([&] { other = StringOp::i() + "theirs"; }).join();
  EXPECT_TRUE(TookError("Execute from another thread."));
  EXPECT_EQ(other, "theirs");
  EXPECT_EQ(shared.ToString(), "mine");
  // Each i() on the owning thread starts again from an empty text.
  EXPECT_EQ(StringOp::i().ToString(), "");
}

TEST_F(TextTest, CutsAndReadsTexts) {
  // Counts are in characters, so the ten bytes of these three are never cut apart.
  EXPECT_EQ(Left("새와🐦def", -3), "새와🐦");
  EXPECT_EQ(Right("abcdef", 2), "ef");
  // INT32_MIN has no positive counterpart in 32 bits, so this count would overflow if simply
  // negated.
  EXPECT_EQ(Right("ab", INT32_MIN), "ab");
  EXPECT_EQ(EnsureNotStartWith("//a", "/"), "/a");
  EXPECT_EQ(ToIntArray("12,-3"), (std::vector{12, -3}));
  // Without a comma, each digit is a number of its own.
  EXPECT_EQ(ToIntArray("12"), (std::vector{1, 2}));
  EXPECT_THROW(ToFloatArray("1,"), std::invalid_argument);

  // Short forms double each digit, so #f80 is #ff8800, and a fourth digit or pair is the alpha. A
  // wrong length, a bad digit or a missing # gives kClear.
  const std::pair<const char*, Color> colors[] = {{"#E12C00", Color::FromRgb(0xe12c00)},
                                                  {"#f80", Color::FromRgb(0xff8800)},
                                                  {"#fff0", {1, 1, 1, 0}},
                                                  {"#0000ff00", {0, 0, 1, 0}},
                                                  {"Red", {1, 0, 0, 1}},
                                                  {"#12345", engine::kClear},
                                                  {"#12345g", engine::kClear},
                                                  {"E12C00", engine::kClear}};
  for (const auto& [text, color] : colors) EXPECT_EQ(ToColor(text), color) << text;
}

TEST_F(TextTest, VectorTextsAreRememberedUntilAHundredOthersCome) {
  EXPECT_EQ(ToVector3("1.5,,2"), Vec3(1.5, 0, 2));
  // A lone number without a comma is a count of quarter turns about y: 2 gives 180.
  EXPECT_EQ(ToVector3("2"), Vec3(0, 180, 0));
  EXPECT_EQ(ToVector2("3"), engine::Vec2(0, 270));
  EXPECT_THROW(ToVector3("1,x"), std::invalid_argument);

  EXPECT_EQ(ToVector3("1", Vec3(9)), Vec3(1, 9, 9));
  // Results are remembered by text alone, so the fallback of the call above still shows. A hundred
  // other texts push it out, and "1" is then read afresh as a quarter turn.
  EXPECT_EQ(ToVector3("1"), Vec3(1, 9, 9));
  for (int i = 0; i < 100; ++i) ToVector3(ToText(i) + ",1");
  EXPECT_EQ(ToVector3("1"), Vec3(0, 90, 0));
}

TEST_F(TextTest, VectorsAndRotationsWriteTheirCodes) {
  EXPECT_EQ(Vector3Extension::ToStringCodeCompact({0.0004, 90, -0.0001}), ",90.00001,");
  EXPECT_EQ(Vector3Extension::ToStringCodeCompact({1.5, 0, -2}, ";", false), "1.5;0;-2");
  EXPECT_EQ(Vector2Extension::ToStringCodeCompact({}), "");
  EXPECT_EQ(Vector2Extension::ToStringCode({1.256, 2}, 2), "1.26,2");
  // Halves go to the even neighbor before the offsets are added: 2 + 0, 4 + 10 and -2 + 20.
  EXPECT_EQ(Vector3Extension::ToStringCodeRound({2.5, 3.5, -2.5}, 0, 10, 20), "2,14,18");
  for (const char* code : {"", "1", "2", "3", ",45,", "10,,20"}) {
    EXPECT_EQ(QuaternionExtension::ToStringCodeCompact(ToQuaternion(code)), code);
  }
}

}  // namespace
}  // namespace Jorvu
