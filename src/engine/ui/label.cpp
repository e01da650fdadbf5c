/*
 * Lays out a text only when asked and draws it from a cached picture. The size queries and Draw go
 * through UpdateLayout, which returns at once while the font, font size, overflow mode and box
 * match those of the last layout. A new layout drops the picture, and Draw also rasterises again
 * when the style on screen changes. In the two Resize modes, even reading a size can resize the
 * widget.
 */
#include "engine/ui/label.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/base/frame_report.h"

namespace engine {

void Label::SetText(std::string value) {
  if (value == content) return;
  content = std::move(value);
  // The text is not among the LayoutInputs, so a new one has to void them: the null font set here
  // matches no real face.
  laidOutFor = {};
  if (overflow != Overflow::Shrink) UpdateLayout();  // Others may depend on the new size.
}

int Label::fittedFontSize() {
  UpdateLayout();
  return fittedSize;
}

Vec2 Label::printedSize() {
  UpdateLayout();
  return layout.size() * static_cast<float>(fittedSize);
}

const TextLayout& Label::lines() {
  UpdateLayout();
  return layout;
}

Rect Label::printedRect() {
  const Vec2 printed = printedSize();
  // Shares out the spare room: with 80 units left over and an alignment of value 1, 40 go to the
  // left of the text.
  const Vec2 place(static_cast<float>(alignment) / 2, pivot.y);
  const Vec2 corner = localRect().min() + (size() - printed) * place;
  return Rect::Between(corner, corner + printed);
}

void Label::UpdateLayout() {
  Font& face = Fonts::Of(font);
  if (laidOutFor == LayoutInputs{&face, fontSize, overflow, size()}) return;
  const float maxWidth =
      overflow == Overflow::ResizeFreely ? std::numeric_limits<float>::infinity() : width();
  ++FrameReport::Current().textsLaidOut;
  Vec2 printed;
  // Break takes its width in line heights: a box 480 wide holds 10 at size 48 and 12 at size 40.
  // The minimum is tested after each try, so a start at 25 can end at 19.
  for (fittedSize = fontSize;; fittedSize -= 2) {
    layout = TextLayout::Break(content, face, maxWidth / static_cast<float>(fittedSize));
    printed = layout.size() * static_cast<float>(fittedSize);
    const bool fits = printed.y <= height() && !layout.splitAWord;
    if (fits || overflow != Overflow::Shrink || fittedSize <= kMinFontSize) break;
  }
  if (overflow == Overflow::ResizeFreely) SetSize(printed);
  if (overflow == Overflow::ResizeHeight) SetSize({width(), printed.y});
  // Taken after SetSize, because the next call compares against the box as it is then.
  laidOutFor = {&face, fontSize, overflow, size()};
  // Two texts can share one style, so an equal style alone must not keep the old picture.
  rasterizedFor.reset();
}

void Label::Draw(DrawContext& context) {
  const Vec2 printed = printedSize();
  if (printed.x <= 0) return;
  const Quad block = context.Project(object(), printedRect());
  const Vec2 pixelsPerUnit = Vec2(glm::length(block.across), glm::length(block.down)) / printed;

  // In steps, so that rounding noise in a moving label does not have it rasterised again.
  constexpr float kSteps = 4, kMaxLineHeight = 512;
  const float lineHeight =
      std::min(std::round(pixelsPerUnit.y * static_cast<float>(fittedSize) * kSteps) / kSteps,
               kMaxLineHeight);
  if (!(lineHeight >= 2)) return;
  const TextStyle style{
      lineHeight,         lineHeight / static_cast<float>(laidOutFor.font->sheetHeight()),
      alignment,          effect,
      color.WithAlpha(1), effectColor};
  // The context's alpha is left out of the style and applied as a tint, so a fade reuses the
  // picture.
  if (rasterizedFor != style) {
    picture = RasterizeText(layout, style);
    ++FrameReport::Current().textsRasterized;
    rasterizedFor = style;
  }

  const Vec2 pictureSize(picture.width(), picture.height());
  const Vec2 blockInPicture = layout.size() * lineHeight;
  Quad target{{},
              block.across * (pictureSize.x / blockInPicture.x),
              block.down * (pictureSize.y / blockInPicture.y)};
  // Unless it is squashed or turned, the picture goes on the screen pixel for pixel.
  const Quad exact{{}, {pictureSize.x, 0}, {0, pictureSize.y}};
  if (glm::distance(target.across, exact.across) < pictureSize.x * 0.02f &&
      glm::distance(target.down, exact.down) < pictureSize.y * 0.02f) {
    target = exact;
  }
  const Vec2 middle = block.origin + (block.across + block.down) / 2.0f;
  // The extra 0.01 stops a label near a half pixel from hopping: 10.495 and 10.505 both become 11.
  target.origin = glm::floor(middle - (target.across + target.down) / 2.0f + 0.51f);
  // Most labels stand still, and the picture's version changes with whatever it shows: these words
  // are all that the call goes by.
  if (context.canvas.traces()) {
    const PixelRect clip = context.canvas.currentClip();
    // Whatever the DrawImage call below goes by must be folded in here, or a change to it would
    // pass for a repeat and not be drawn.
    const uint64_t words[] = {
        picture.version(),
        DrawTrace::Pair(target.origin.x, target.origin.y),
        DrawTrace::Pair(target.across.x, target.across.y),
        DrawTrace::Pair(target.down.x, target.down.y),
        DrawTrace::Pair(context.alpha, 0.0f),
        DrawTrace::Pair(clip.x, clip.y),
        DrawTrace::Pair(clip.width, clip.height),
    };
    if (context.canvas.RepeatTrace(DrawTrace::FoldAll(words))) return;
  }
  context.canvas.DrawImage(picture, picture.bounds(), target,
                           {.tint = kWhite.WithAlpha(context.alpha)});
}

}  // namespace engine
