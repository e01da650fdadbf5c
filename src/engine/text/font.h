#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/marks.h"

struct _TTF_Font;

namespace engine {

// One character as a grid of ink, as high as a line.
struct Glyph {
  int width = 0;
  int height = 0;
  int advance = 0;
  // Where the glyph's first row stands, in its own rows below the top of the line; a glyph of
  // another font sits higher or lower than ours so that both share one baseline.
  int top = 0;
  // Columns of the advance, before the ink and after it, that only part a punctuation mark from its
  // neighbour; the edge of a line does without them.
  int roomBefore = 0;
  int roomAfter = 0;
  // The column where the ink begins and the one just after it ends; both 0 without ink.
  int inkStart = 0;
  int inkEnd = 0;
  // Row by row; 1 where there is ink.
  std::vector<uint8_t> ink;

  // The advance in line heights.
  float step() const { return static_cast<float>(advance) / static_cast<float>(height); }
  void FindInk();
};

// A sheet of our own letters, with a font file behind it for other scripts. The file is opened only
// when such a character is first shown. settings/Fonts.json names the fonts.
class Font {
 public:
  // The fonts stay for the run. Throws AssetError for an unknown name.
  static Font& Get(std::string_view name);

  explicit Font(const std::string& name);

  // A character that neither has is reported once and shown as a question mark.
  const Glyph& GlyphOf(char32_t character);
  // The height of a line in the sheet's pixels.
  int sheetHeight() const { return height; }

 private:
  Glyph LoadFallback(char32_t character);

  int height = 0;
  // Rows above the baseline.
  int baseline = 0;
  std::unordered_map<char32_t, Glyph> glyphs;
  std::string fallbackPath;
  std::u32string centred;
  std::shared_ptr<_TTF_Font> fallback;
};

// The fall-back font draws its strokes one pixel wide, where our own letters have stems of two.
// Widening every run of ink by a pixel to the right, as bold pixel fonts are made, gives all
// scripts one weight; but a run that would close a one-pixel gap to the next stroke stays thin, or
// the many strokes of a character such as 獲 would run together. The fall-back centres its glyphs
// in wide cells, so that a word of them reads as spaced letters; like ours, the glyph keeps one
// clear column before its ink at most, and one after it, so that it touches none of our letters.
// A glyph without ink keeps its advance. A punctuation mark keeps the rest of its cell, and at
// least a quarter of a line, clear on the side away from its word, or on both sides of a mark that
// stands in the middle of its cell.
Glyph Embolden(const Glyph& thin, RoomSide side = RoomSide::kNone);

// The room, in line heights, that the layout adds between two neighbours beside their advance: the
// glyphs of two fonts keep at least as much clear space between their ink as two of the fall-back's
// do, so that a Latin "!" does not touch the last stroke of a syllable.
float Apart(const Glyph* previous, const Glyph& next);

// Labels name a role rather than a font, so that a change of language can replace all at once.
enum class FontRole { Header, Normal, Number };

namespace Fonts {

Font& Of(FontRole role);
void Replace(FontRole role, Font& font);

}  // namespace Fonts

// Malformed bytes become question marks.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
