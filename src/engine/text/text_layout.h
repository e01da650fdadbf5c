#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"
#include "engine/text/marks.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };
enum class TextEffect { None, Shadow, Outline };

// Japanese and Chinese run their words together, so a text in them may mark the places where its
// lines can break with this character, which takes no room and is never drawn. A text that has one
// breaks its Japanese and Chinese only there, after closing punctuation and before opening
// punctuation; one without breaks them between any two characters.
constexpr char32_t kBreakMark = U'\u200B';
constexpr std::string_view kBreakMarkUtf8 = "\xE2\x80\x8B";
// The text as a reader sees it.
std::string WithoutBreakMarks(std::string_view text);

// A text broken into lines. All lengths are in line heights, so one layout serves any font size.
struct TextLayout {
  // How a line came to end.
  enum class Ending {
    // At the end of the text or at a line break of its own.
    Paragraph,
    // At a space.
    Space,
    // At a break mark.
    Mark,
    // Between two characters of a script that writes no spaces, or after its punctuation.
    Script,
    // Inside a word that was too long for a line of its own.
    Split,
  };

  struct Line {
    std::vector<const Glyph*> glyphs;
    // The characters that the glyphs show.
    std::u32string text;
    float width = 0;
    Ending ending = Ending::Paragraph;
  };

  // From one line's top to the next one's.
  static constexpr float kLinePitch = 1.25f;

  // Lines break at spaces and marks, and between the characters of scripts that have none; never
  // against the edge rules above, nor between a number and the counter or unit after it, unless a
  // space parts them and the line could otherwise end only inside a word.
  static TextLayout Break(std::string_view text, Font& font, float maxWidth);

  Vec2 size() const;

  std::vector<Line> lines;
  // A word was too long for a line of its own.
  bool splitAWord = false;
};

// How a text is turned into pixels.
struct TextStyle {
  float lineHeightInPixels = 12;
  // The size of one of the font's own pixels, which is also the width of the effect.
  float fontPixel = 1;
  TextAlignment alignment = TextAlignment::Center;
  TextEffect effect = TextEffect::None;
  Color color;
  Color effectColor;

  bool operator==(const TextStyle&) const = default;
};

// Where a glyph is drawn: the top left of its cell in pixels, and pixels for one of its own. A
// glyph of thin strokes is drawn on whole pixels, a little smaller than its line, and takes the
// room that it has at that size, so that two of them stand as close as at any other size. Lines are
// aligned by their ink: the room that a mark keeps at a line's end or start does not count.
struct PlacedGlyph {
  const Glyph* glyph;
  Vec2 origin;
  float scale;
};
// Line by line, with `margin` pixels above and before the block.
std::vector<std::vector<PlacedGlyph>> PlaceGlyphs(const TextLayout& layout, const TextStyle& style,
                                                  float margin = 0);

// A text in screen pixels, with an equal margin on every side for its effect. Glyphs are scaled by
// the area that they cover, which keeps strokes even where the size is no multiple of the font's.
Texture RasterizeText(const TextLayout& layout, const TextStyle& style);

}  // namespace engine
