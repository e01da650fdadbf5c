/*
 * Checks the font that ships with the asset sources for glyphs that are missing or look alike, and
 * checks the parser's messages on small broken fonts.
 */
#include "baker/font.h"

#include <gtest/gtest.h>

#include "error_of.h"

namespace baker {
namespace {

TEST(Font, DrawsEveryCharacterDifferentlyAndAllDigitsEquallyWide) {
  const Font font = ParseFont(ReadSource(Path(ASSET_SOURCES) / "fonts" / "plumage.font"));
  // The characters beyond printable ASCII; the loop below appends the rest, from space to tilde.
  std::u32string wanted = U"×…·’“”é©♥★←→";
  for (char32_t code = ' '; code <= '~'; ++code) wanted += code;
  for (const char32_t code : wanted) {
    ASSERT_TRUE(font.glyphs.contains(code)) << int(code);
    for (const auto& [other, glyph] : font.glyphs) {
      // Holds in both directions: a glyph equals itself and differs from that of every other
      // character in the font.
      EXPECT_EQ(glyph == font.glyphs.at(code), other == code) << int(code) << " " << int(other);
    }
  }
  for (char32_t digit = '1'; digit <= '9'; ++digit) {
    EXPECT_EQ(font.glyphs.at(digit).width(), font.glyphs.at('0').width());
  }
}

TEST(Font, MistakesNameTheirLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"glyphs a\nX\nX", "f:1: a font starts with its height"},
      {"height 2\nglyphs a\nX", "f:2: expected 2 rows"},
      {"height 2\nglyphs a b\nX XX\nX X", "f:4: a row of 'b' needs 2 of X or ."},
      {"height 1\nglyphs a U+0061\nX X", "f:2: 'U+0061' is drawn twice"},
      {"height 1\nglyphs ab\nX", "f:2: 'ab' is not one character"},
  };
  for (const auto& test : cases) {
    // "f" is the source's name, which the messages repeat before the line, counted from 1.
    EXPECT_EQ(ErrorOf([&] { ParseFont(ParseSource("f", test.first)); }), test.second);
  }
}

}  // namespace
}  // namespace baker
