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
  if (after == ' ' || !LineEdges::MayBegin(after) || LineEdges::IsOpening(before) ||
      LineEdges::Joins(before) || LineEdges::Joins(after)) {
    return {};
  }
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
  const Glyph* previous = nullptr;
  for (size_t i = start; i < text.size(); ++i) {
    if (i > start) {
      if (const auto found = BreakBefore(paragraph, i, textIsMarked)) {
        (found->keepsANumber ? lastResort : lastBreak) = Fit{i, found->ending};
      }
    }
    const Glyph& glyph = font.GlyphOf(text[i]);
    width += Apart(previous, glyph) + glyph.step();
    previous = &glyph;
    if (width > maxWidth + 1e-3f && i > start && text[i] != ' ') {
      return lastBreak.value_or(lastResort.value_or(Fit{i, Ending::Split}));
    }
  }
  return {text.size(), Ending::Paragraph};
}

// The ends of a paragraph's lines, each as full as it can be.
std::vector<Fit> FillLines(const Paragraph& paragraph, size_t start, bool textIsMarked, Font& font,
                           float maxWidth) {
  std::vector<Fit> ends;
  do {  // An empty paragraph still takes its line.
    ends.push_back(FitLine(paragraph, start, textIsMarked, font, maxWidth));
    start = ends.back().end;
  } while (start < paragraph.text.size());
  return ends;
}

// The stops of the scripts that write no spaces; where words are spaced, lines stay as they fill.
bool EndsASentence(char32_t character) {
  return std::u32string_view(U"。！？．｡").find(character) != std::u32string_view::npos;
}

// The width of the characters from `start` to `end`, but for the spaces at the end.
float WidthOf(const Paragraph& paragraph, size_t start, size_t end, Font& font) {
  while (end > start && paragraph.text[end - 1] == ' ') --end;
  float width = 0;
  const Glyph* previous = nullptr;
  for (size_t i = start; i < end; ++i) {
    const Glyph& glyph = font.GlyphOf(paragraph.text[i]);
    width += Apart(previous, glyph) + glyph.step();
    previous = &glyph;
  }
  return width;
}

// Where a line from `start` could end sooner, latest first, with the width that it would have.
struct Earlier {
  Fit fit;
  float width;
};
std::vector<Earlier> EarlierEnds(const Paragraph& paragraph, size_t start, size_t end,
                                 bool textIsMarked, Font& font) {
  std::vector<Earlier> found;
  for (size_t i = start + 1; i < end; ++i) {
    const auto at = BreakBefore(paragraph, i, textIsMarked);
    if (at && !at->keepsANumber)
      found.push_back({{i, at->ending}, WidthOf(paragraph, start, i, font)});
  }
  std::ranges::reverse(found);
  return found;
}

// The lines filled one by one, then mended where a reader would stumble: a line ends after a
// sentence rather than inside the next one's first words, and a paragraph does not end in a line of
// one or two characters. Neither costs a line, nor leaves the line before it less than half as wide
// as one after it.
std::vector<Fit> BreakParagraph(const Paragraph& paragraph, bool textIsMarked, Font& font,
                                float maxWidth) {
  const std::u32string_view text = paragraph.text;
  std::vector<Fit> ends = FillLines(paragraph, 0, textIsMarked, font, maxWidth);
  const auto lastShown = [&](size_t end) {
    while (end > 0 && text[end - 1] == ' ') --end;
    return end > 0 ? text[end - 1] : U' ';
  };
  // Takes the earlier end unless that costs a line or leaves the line less than half as wide as
  // one after it.
  const auto refillFrom = [&](size_t line, const Earlier& earlier, size_t atMost) {
    const Fit& fit = earlier.fit;
    std::vector<Fit> rest = FillLines(paragraph, fit.end, textIsMarked, font, maxWidth);
    if (line + 1 + rest.size() > atMost) return false;
    for (size_t start = fit.end; const Fit& after : rest) {
      if (earlier.width * 2 < WidthOf(paragraph, start, after.end, font)) return false;
      start = after.end;
    }
    ends.resize(line);
    ends.push_back(fit);
    ends.insert(ends.end(), rest.begin(), rest.end());
    return true;
  };
  for (size_t line = 0; line + 1 < ends.size(); ++line) {
    const size_t start = line == 0 ? 0 : ends[line - 1].end;
    if (EndsASentence(lastShown(ends[line].end))) continue;
    for (const Earlier& earlier :
         EarlierEnds(paragraph, start, ends[line].end, textIsMarked, font)) {
      if (EndsASentence(lastShown(earlier.fit.end)) && refillFrom(line, earlier, ends.size())) {
        break;
      }
    }
  }
  if (ends.size() < 2) return ends;
  const size_t last = ends.size() - 1, lastStart = ends[last - 1].end;
  const std::u32string_view widow = text.substr(lastStart);
  const auto letters = std::ranges::count_if(
      widow, [](char32_t c) { return LineEdges::IsUnspaced(c) && !LineEdges::IsClosing(c); });
  const bool isAWidow = letters <= 2 && !widow.empty() && LineEdges::IsClosing(widow.back()) &&
                        std::ranges::all_of(widow, LineEdges::IsUnspaced);
  if (!isAWidow) return ends;
  const size_t start = last == 1 ? 0 : ends[last - 2].end;
  for (const Earlier& earlier : EarlierEnds(paragraph, start, lastStart, textIsMarked, font)) {
    if (refillFrom(last - 1, earlier, ends.size())) break;
  }
  return ends;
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

// Pixels for one of the glyph's own. Thin strokes are much clearer on whole pixels, which is worth
// a slightly smaller glyph; such a glyph also takes less room, or the slack would open every gap
// between two of them.
float ScaleOf(const Glyph& glyph, const TextStyle& style) {
  const float exact = style.lineHeightInPixels / static_cast<float>(glyph.height);
  const bool thin = exact < style.fontPixel;
  return thin && exact < std::floor(exact) * 1.2f ? std::floor(exact) : exact;
}

// The room that the marks at the ends of a line keep, which its edges do without: the line is
// aligned by its ink, as a line of words is.
float EdgeRoom(const TextLayout::Line& line, const auto& scaleOf) {
  if (line.glyphs.empty()) return 0;
  const Glyph &first = *line.glyphs.front(), &last = *line.glyphs.back();
  return static_cast<float>(first.roomBefore) * scaleOf(first) +
         static_cast<float>(last.roomAfter) * scaleOf(last);
}

// Calls box(low, high) for each run of ink of each glyph.
template <class Box>
void ForEachStroke(const TextLayout& layout, const TextStyle& style, float margin, Box box) {
  for (const std::vector<PlacedGlyph>& line : PlaceGlyphs(layout, style, margin)) {
    for (const auto& [glyph, origin, scale] : line) {
      const bool thin =
          style.lineHeightInPixels / static_cast<float>(glyph->height) < style.fontPixel;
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
    }
  }
}

}  // namespace

std::vector<std::vector<PlacedGlyph>> PlaceGlyphs(const TextLayout& layout, const TextStyle& style,
                                                  float margin) {
  const float lineHeight = style.lineHeightInPixels;
  const float alignment = static_cast<float>(style.alignment) / 2;
  const float blockWidth = layout.size().x * lineHeight;
  const auto scaleOf = [&](const Glyph& glyph) { return ScaleOf(glyph, style); };
  std::vector<std::vector<PlacedGlyph>> placed;
  float top = margin;
  for (const TextLayout::Line& line : layout.lines) {
    float width = -EdgeRoom(line, scaleOf);
    const Glyph* previous = nullptr;
    for (const Glyph* glyph : line.glyphs) {
      width += Apart(previous, *glyph) * lineHeight +
               static_cast<float>(glyph->advance) * scaleOf(*glyph);
      previous = glyph;
    }
    float pen = margin + (blockWidth - width) * alignment;
    if (!line.glyphs.empty()) {
      pen -= static_cast<float>(line.glyphs.front()->roomBefore) * scaleOf(*line.glyphs.front());
    }
    std::vector<PlacedGlyph>& glyphs = placed.emplace_back();
    previous = nullptr;
    for (const Glyph* glyph : line.glyphs) {
      pen += Apart(previous, *glyph) * lineHeight;
      previous = glyph;
      const float exact = lineHeight / static_cast<float>(glyph->height);
      const float scale = scaleOf(*glyph);
      const float slack = static_cast<float>(glyph->height) * (exact - scale) / 2.0f;
      glyphs.push_back(
          {glyph,
           Vec2(std::round(pen), std::round(top + slack + static_cast<float>(glyph->top) * scale)),
           scale});
      pen += static_cast<float>(glyph->advance) * scale;
    }
    top += lineHeight * TextLayout::kLinePitch;
  }
  return placed;
}

std::string WithoutBreakMarks(std::string_view text) {
  std::string shown;
  for (size_t at; (at = text.find(kBreakMarkUtf8)) != text.npos;
       text.remove_prefix(at + kBreakMarkUtf8.size())) {
    shown += text.substr(0, at);
  }
  return shown += text;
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
    for (const Fit& fit : BreakParagraph(paragraph, textIsMarked, font, maxWidth)) {
      const std::u32string_view shown =
          std::u32string_view(paragraph.text).substr(start, fit.end - start);
      Line& line = layout.lines.emplace_back();
      line.text = shown.substr(0, shown.find_last_not_of(' ') + 1);
      line.ending = fit.ending;
      for (const char32_t character : line.text) {
        const Glyph& glyph = font.GlyphOf(character);
        line.width +=
            Apart(line.glyphs.empty() ? nullptr : line.glyphs.back(), glyph) + glyph.step();
        line.glyphs.push_back(&glyph);
      }
      line.width -=
          EdgeRoom(line, [](const Glyph& glyph) { return 1 / static_cast<float>(glyph.height); });
      layout.splitAWord |= fit.ending == Ending::Split;
      start = fit.end;
    }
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
