#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"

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

// What may stand at the edges of a line, whatever else allows a break there.
namespace LineEdges {
// No line ends with opening punctuation, nor begins with closing punctuation.
bool IsOpening(char32_t character);
bool IsClosing(char32_t character);
// Neither closing punctuation, nor a small kana, a prolonged-sound or an iteration mark.
bool MayBegin(char32_t character);
// Ideographs, kana and their punctuation: the scripts that break without spaces.
bool IsUnspaced(char32_t character);
bool IsDigit(char32_t character);
}  // namespace LineEdges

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

// A text in screen pixels, with an equal margin on every side for its effect. Glyphs are scaled by
// the area that they cover, which keeps strokes even where the size is no multiple of the font's.
Texture RasterizeText(const TextLayout& layout, const TextStyle& style);

}  // namespace engine
