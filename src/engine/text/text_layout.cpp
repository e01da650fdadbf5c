#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Japanese and Chinese. Korean has spaces and breaks at them.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x3000 && c < 0xa000) || (c >= 0xff00 && c < 0xfff0);
}

bool CanBreakBetween(char32_t before, char32_t after) {
  constexpr std::u32string_view kNeverFirst =
      U" 、。，．！？：；）」』ーっゃゅょッャュョァィゥェォ…!?,.)";
  constexpr std::u32string_view kNeverLast = U"（「『(";
  if (kNeverFirst.find(after) != kNeverFirst.npos || kNeverLast.find(before) != kNeverLast.npos) {
    return false;
  }
  return before == ' ' || BreaksAnywhere(before) || BreaksAnywhere(after);
}

// How many characters of the text go on its first line.
size_t FitLine(std::u32string_view text, Font& font, float maxWidth, bool& splitAWord) {
  float width = 0;
  size_t lastBreak = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i > 0 && CanBreakBetween(text[i - 1], text[i])) lastBreak = i;
    width += font.GlyphOf(text[i]).step();
    if (width > maxWidth + 1e-3f && i > 0 && text[i] != ' ') {
      splitAWord |= lastBreak == 0;
      return lastBreak ? lastBreak : i;
    }
  }
  return text.size();
}

// How much of each pixel is inked, 0 to 1.
class Coverage {
 public:
  Coverage(int width, int height) : width(width), height(height), values(Index(0, height)) {}

  float At(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0 : std::min(1.0f, values[Index(x, y)]);
  }

  void AddBox(Vec2 low, Vec2 high) {
    const auto overlap = [](int pixel, float from, float to) {
      return std::min(to, static_cast<float>(pixel + 1)) -
             std::max(from, static_cast<float>(pixel));
    };
    const int right = std::min(width, static_cast<int>(std::ceil(high.x)));
    const int bottom = std::min(height, static_cast<int>(std::ceil(high.y)));
    for (int y = std::max(0, static_cast<int>(low.y)); y < bottom; ++y) {
      for (int x = std::max(0, static_cast<int>(low.x)); x < right; ++x) {
        values[Index(x, y)] += overlap(x, low.x, high.x) * overlap(y, low.y, high.y);
      }
    }
  }

  const int width, height;

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * width + x; }

  std::vector<float> values;
};

// Calls box(low, high) for each run of ink of each glyph.
template <class Box>
void ForEachStroke(const TextLayout& layout, const TextStyle& style, float margin, Box box) {
  const float lineHeight = style.lineHeightInPixels;
  const float alignment = static_cast<float>(style.alignment) / 2;
  const float blockWidth = layout.size().x;
  float top = margin;
  for (const TextLayout::Line& line : layout.lines) {
    float pen = margin + (blockWidth - line.width) * alignment * lineHeight;
    for (const Glyph* glyph : line.glyphs) {
      const float exact = lineHeight / static_cast<float>(glyph->height);
      // Thin strokes are much clearer on whole pixels, which is worth a slightly smaller glyph.
      const bool thin = exact < style.fontPixel;
      const float scale = thin && exact < std::floor(exact) * 1.2f ? std::floor(exact) : exact;
      const Vec2 slack = Vec2(glyph->width, glyph->height) * (exact - scale) / 2.0f;
      const Vec2 origin(std::round(pen + slack.x), std::round(top + slack.y));
      const Vec2 weight(thin ? scale * 0.3f : 0, 0);
      const uint8_t* ink = glyph->ink.data();
      for (int y = 0; y < glyph->height; ++y, ink += glyph->width) {
        for (int x = 0; x < glyph->width; ++x) {
          const int start = x;
          while (x < glyph->width && ink[x]) ++x;
          if (x > start)
            box(origin + Vec2(start, y) * scale, origin + Vec2(x, y + 1) * scale + weight);
        }
      }
      pen += glyph->step() * lineHeight;
    }
    top += lineHeight * TextLayout::kLinePitch;
  }
}

}  // namespace

TextLayout TextLayout::Break(std::string_view text, Font& font, float maxWidth) {
  TextLayout layout;
  const std::u32string characters = DecodeUtf8(text);
  for (std::u32string_view rest = characters; !rest.empty();) {
    const std::u32string_view paragraph = rest.substr(0, rest.find('\n'));
    const size_t length = FitLine(paragraph, font, maxWidth, layout.splitAWord);
    const std::u32string_view shown = paragraph.substr(0, length);
    Line& line = layout.lines.emplace_back();
    for (const char32_t character : shown.substr(0, shown.find_last_not_of(' ') + 1)) {
      line.glyphs.push_back(&font.GlyphOf(character));
      line.width += line.glyphs.back()->step();
    }
    rest.remove_prefix(std::min(rest.size(), length + (length == paragraph.size())));
  }
  return layout;
}

Vec2 TextLayout::size() const {
  if (lines.empty()) return {};
  float width = 0;
  for (const Line& line : lines) width = std::max(width, line.width);
  return {width, 1 + static_cast<float>(lines.size() - 1) * kLinePitch};
}

Texture RasterizeText(const TextLayout& layout, const TextStyle& style) {
  const float reach = std::max(1.0f, std::round(style.fontPixel));
  const float margin = 2 * reach;
  const Vec2 size = layout.size() * style.lineHeightInPixels + 2 * margin;
  Texture picture(static_cast<int>(std::ceil(size.x)), static_cast<int>(std::ceil(size.y)));

  Coverage letters(picture.width(), picture.height()), effect = letters;
  ForEachStroke(layout, style, margin, [&](Vec2 low, Vec2 high) {
    letters.AddBox(low, high);
    if (style.effect == TextEffect::Shadow) {
      effect.AddBox(low + Vec2(0, reach), high + Vec2(0, reach));
    } else if (style.effect == TextEffect::Outline) {
      effect.AddBox(low - reach, high + Vec2(reach, std::floor(reach * 1.5f)));
    }
  });

  for (int y = 0; y < picture.height(); ++y) {
    uint32_t* row = picture.Row(y);
    for (int x = 0; x < picture.width(); ++x) {
      const float front = letters.At(x, y);
      const float alpha = front + effect.At(x, y) * style.effectColor.a * (1 - front);
      if (alpha <= 0) continue;
      const Color mixed = Lerp(style.effectColor, style.color, front / alpha);
      const auto byte = [](float channel) {
        // NOLINTNEXTLINE(bugprone-incorrect-roundings): never negative, and lround is slow here.
        return static_cast<uint8_t>(Clamp01(channel) * 255 + 0.5f);
      };
      row[x] = Pack({byte(mixed.r), byte(mixed.g), byte(mixed.b), byte(alpha)});
    }
  }
  return picture;
}

}  // namespace engine
