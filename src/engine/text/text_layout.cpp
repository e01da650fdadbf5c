#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace engine {
namespace {

using Ending = TextLayout::Ending;

// A paragraph with its break marks taken out: marked[i] tells whether one stood before text[i].
struct Paragraph {
  std::u32string text;
  std::vector<bool> marked;
};

Paragraph TakeMarks(std::u32string_view source) {
  Paragraph paragraph;
  bool mark = false;
  for (const char32_t character : source) {
    if (character == kBreakMark) {
      mark = true;
      continue;
    }
    paragraph.text += character;
    paragraph.marked.push_back(std::exchange(mark, false));
  }
  return paragraph;
}

struct Break {
  Ending ending;
  // Between a number and the counter or unit after it: a line ends here only where it would
  // otherwise split a word.
  bool keepsANumber = false;
};

// Whether a line may end before paragraph.text[at], and how it would end there.
std::optional<Break> BreakBefore(const Paragraph& paragraph, size_t at, bool textIsMarked) {
  const std::u32string_view text = paragraph.text;
  const char32_t before = text[at - 1], after = text[at];
  if (after == ' ' || !LineEdges::MayBegin(after) || LineEdges::IsOpening(before)) return {};
  // A number keeps its counter or unit. Across a space it does so while it can, and not at all
  // before a Latin word.
  if (LineEdges::IsDigit(before)) return {};
  if (before == ' ') {
    const bool keepsANumber = at >= 2 && LineEdges::IsDigit(text[at - 2]) && after > 0x7f;
    return Break{Ending::Space, keepsANumber};
  }
  if (paragraph.marked[at]) return Break{Ending::Mark};
  if (!LineEdges::IsUnspaced(before) && !LineEdges::IsUnspaced(after)) return {};
  if (!textIsMarked || LineEdges::IsClosing(before) || LineEdges::IsOpening(after)) {
    return Break{Ending::Script};
  }
  return {};
}

struct Fit {
  size_t end;
  Ending ending;
};

// Where the line that starts at paragraph.text[start] ends, and why it ends there.
Fit FitLine(const Paragraph& paragraph, size_t start, bool textIsMarked, Font& font,
            float maxWidth) {
  const std::u32string_view text = paragraph.text;
  float width = 0;
  std::optional<Fit> lastBreak, lastResort;
  for (size_t i = start; i < text.size(); ++i) {
    if (i > start) {
      if (const auto found = BreakBefore(paragraph, i, textIsMarked)) {
        (found->keepsANumber ? lastResort : lastBreak) = Fit{i, found->ending};
      }
    }
    width += font.GlyphOf(text[i]).step();
    if (width > maxWidth + 1e-3f && i > start && text[i] != ' ') {
      return lastBreak.value_or(lastResort.value_or(Fit{i, Ending::Split}));
    }
  }
  return {text.size(), Ending::Paragraph};
}

// How much of each pixel is inked, 0 to 1.
class Coverage {
 public:
  Coverage(int width, int height) : width(width), height(height), values(Index(0, height)) {}

  // Each value of a row is more than 1 where boxes overlap.
  const float* Row(int y) const { return values.data() + Index(0, y); }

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
      const Vec2 origin(std::round(pen + slack.x),
                        std::round(top + slack.y + static_cast<float>(glyph->top) * scale));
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

std::string WithoutBreakMarks(std::string_view text) {
  std::string shown;
  for (size_t at; (at = text.find(kBreakMarkUtf8)) != text.npos;
       text.remove_prefix(at + kBreakMarkUtf8.size())) {
    shown += text.substr(0, at);
  }
  return shown += text;
}

bool LineEdges::IsOpening(char32_t character) {
  return std::u32string_view(U"（「『【〔〈《〖〘〝‘“｛［｟([{").find(character) !=
         std::u32string_view::npos;
}

bool LineEdges::IsClosing(char32_t character) {
  return std::u32string_view(U"、。，．・：；！？）」』】〕〉》〗〙〟’”｝］｠…‥,.:;!?)]}%")
             .find(character) != std::u32string_view::npos;
}

bool LineEdges::MayBegin(char32_t character) {
  constexpr std::u32string_view kSmallAndMarks =
      U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿーヽヾゝゞ"
      U"々〻";
  return !IsClosing(character) && kSmallAndMarks.find(character) == kSmallAndMarks.npos;
}

bool LineEdges::IsUnspaced(char32_t character) {
  return (character >= 0x3000 && character < 0xa000) || (character >= 0xff00 && character < 0xfff0);
}

bool LineEdges::IsDigit(char32_t character) {
  return (character >= '0' && character <= '9') || (character >= U'０' && character <= U'９');
}

TextLayout TextLayout::Break(std::string_view text, Font& font, float maxWidth) {
  TextLayout layout;
  const std::u32string characters = DecodeUtf8(text);
  const bool textIsMarked = characters.find(kBreakMark) != characters.npos;
  for (std::u32string_view rest = characters; !rest.empty();) {
    const size_t end = std::min(rest.find('\n'), rest.size());
    const Paragraph paragraph = TakeMarks(rest.substr(0, end));
    rest.remove_prefix(std::min(rest.size(), end + 1));
    size_t start = 0;
    do {  // An empty paragraph still takes its line.
      const Fit fit = FitLine(paragraph, start, textIsMarked, font, maxWidth);
      const std::u32string_view shown =
          std::u32string_view(paragraph.text).substr(start, fit.end - start);
      Line& line = layout.lines.emplace_back();
      line.text = shown.substr(0, shown.find_last_not_of(' ') + 1);
      line.ending = fit.ending;
      for (const char32_t character : line.text) {
        line.glyphs.push_back(&font.GlyphOf(character));
        line.width += line.glyphs.back()->step();
      }
      layout.splitAWord |= fit.ending == Ending::Split;
      start = fit.end;
    } while (start < paragraph.text.size());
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
  // Room for the effect, and for glyphs that stand higher than the line.
  float rise = 0;
  for (const TextLayout::Line& line : layout.lines) {
    for (const Glyph* glyph : line.glyphs) {
      rise = std::max(rise, static_cast<float>(-glyph->top) / static_cast<float>(glyph->height));
    }
  }
  const float margin = 2 * reach + std::ceil(rise * style.lineHeightInPixels);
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

  // What a pixel shows where the letters cover `front` of it and the effect `behind`; none where
  // it stays clear.
  const auto shade = [&](float front, float behind) -> std::optional<uint32_t> {
    const float alpha = front + behind * style.effectColor.a * (1 - front);
    if (alpha <= 0) return std::nullopt;
    const Color mixed = Lerp(style.effectColor, style.color, front / alpha);
    const auto byte = [](float channel) {
      // NOLINTNEXTLINE(bugprone-incorrect-roundings): never negative, and lround is slow here.
      return static_cast<uint8_t>(Clamp01(channel) * 255 + 0.5f);
    };
    return Pack({byte(mixed.r), byte(mixed.g), byte(mixed.b), byte(alpha)});
  };
  // Most pixels are clear, wholly inked or wholly under the effect; the last two are worked out
  // once. A pixel wholly inked does not depend on the effect beneath it.
  const uint32_t inked = *shade(1, 0);
  const std::optional<uint32_t> underEffect = shade(0, 1);
  for (int y = 0; y < picture.height(); ++y) {
    uint32_t* row = picture.Row(y);
    const float *fronts = letters.Row(y), *behinds = effect.Row(y);
    for (int x = 0; x < picture.width(); ++x) {
      const float front = std::min(1.0f, fronts[x]), behind = std::min(1.0f, behinds[x]);
      if (front == 1) {
        row[x] = inked;
      } else if (front > 0 || (behind > 0 && behind < 1)) {
        if (const std::optional<uint32_t> pixel = shade(front, behind)) row[x] = *pixel;
      } else if (behind == 1 && underEffect) {
        row[x] = *underEffect;
      }
    }
  }
  return picture;
}

}  // namespace engine
