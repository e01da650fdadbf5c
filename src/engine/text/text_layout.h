#pragma once

#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };
enum class TextEffect { None, Shadow, Outline };

// A text broken into lines. All lengths are in line heights, so one layout serves any font size.
struct TextLayout {
  struct Line {
    std::vector<const Glyph*> glyphs;
    float width = 0;
  };

  // From one line's top to the next one's.
  static constexpr float kLinePitch = 1.25f;

  // Lines break at spaces and between the characters of scripts that have none.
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
