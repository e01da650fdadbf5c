#include "engine/ui/sprite.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/base/time.h"

namespace engine {

void Sprite::SetAtlas(const Atlas& value) {
  sheet = &value;
  if (shown) shown = sheet->Find(shown->name);
}

void Sprite::SetSpriteName(std::string_view name) {
  shown = sheet ? sheet->Find(name) : nullptr;
  if (!shown && !name.empty()) {
    Log::Error("The atlas of '" + object().name + "' has no sprite '" + std::string(name) + "'.");
  }
}

void Sprite::MakePixelPerfect() {
  if (shown) SetSize(Vec2(shown->rect.width, shown->rect.height) * pixelSize);
}

void Sprite::Draw(DrawContext& context) {
  const std::optional<uint64_t> key = TraceKey(context);
  if (key && context.canvas.RepeatTrace(*key)) return;
  // Whether it changed since it was last traced, as a pulsing button does in every frame.
  const bool changing = key && tracedKey && *tracedKey != *key;
  if (key) tracedKey = key;
  const Rect whole = localRect();
  const Rect filled = Rect::Between(whole.min() + whole.size() * fill.min(),
                                    whole.min() + whole.size() * fill.max());
  if (!shown || filled.empty()) return;
  if (type == Type::Sliced) {
    const std::array<Piece, 9> pieces = SlicedPieces(filled);
    // A still board is told as one call, by the key that holds everything its pieces go by: it is
    // told again in every frame, and nine would cost nine times as much. One that keeps changing
    // is told piece by piece, so that only what changes along its edges is repainted.
    if (key && !changing) {
      // Placed as the pieces are, mirror and all, so that the tiles told are those painted.
      context.canvas.TraceAsOne(PieceQuad(context, filled), *key);
      // Most boards are opaque in the middle, which then hides what lies beneath.
      const Piece& middle = pieces[4];
      return context.canvas.TraceCover(*shown->texture, middle.source,
                                       PieceQuad(context, middle.target), PiecePaint(context));
    }
    for (const Piece& piece : pieces) DrawPiece(context, piece.source, piece.target);
    return;
  }
  if (fill != Rect{0, 0, 1, 1}) {
    context.canvas.SetClip(
        context.canvas.currentClip().Intersection(context.ProjectArea(object(), filled)));
  }
  if (type == Type::Tiled) return DrawTiled(context, whole);
  DrawPiece(context, shown->rect, whole);
}

void Sprite::PrefetchParts() const {
  if (!shown) return;
  __builtin_prefetch(shown);
  __builtin_prefetch(&shown->border);
  __builtin_prefetch(shown->texture);
}

// Tracing a still sprite came to more than the rest of a still frame together; a sprite goes by
// nothing else than this.
std::optional<uint64_t> Sprite::TraceKey(const DrawContext& context) const {
  if (!context.canvas.traces() || !shown) return std::nullopt;
  const std::optional<uint64_t> projection = context.ProjectionKey(object());
  if (!projection) return std::nullopt;
  const auto ints = [](int a, int b) { return DrawTrace::Pair(a, b); };
  const auto floats = [](float a, float b) { return DrawTrace::Pair(a, b); };
  const PixelRect& rect = shown->rect;
  const AtlasSprite::Border& border = shown->border;
  const PixelRect clip = context.canvas.currentClip();
  const Rect whole = localRect();
  const Paint paint = PaintFor(context);
  const uint64_t words[] = {
      *projection,
      shown->texture->version(),
      ints(rect.x, rect.y),
      ints(rect.width, rect.height),
      ints(border.left, border.top),
      ints(border.right, border.bottom),
      ints(static_cast<int>(type), static_cast<int>(flip)),
      ints(int{gray}, clip.x),
      ints(clip.y, clip.width),
      ints(clip.height, 0),
      floats(pixelSize, whole.x),
      floats(whole.y, whole.width),
      floats(whole.height, fill.x),
      floats(fill.y, fill.width),
      floats(fill.height, paint.whiten),
      floats(paint.tint.r, paint.tint.g),
      floats(paint.tint.b, paint.tint.a),
  };
  return DrawTrace::FoldAll(words);
}

Quad Sprite::PieceQuad(const DrawContext& context, Rect target) const {
  // Mirroring about the widget's middle leaves a rectangle of negative size, which draws reversed.
  const Vec2 mirror = localRect().center() * 2.0f;
  if (flip == Flip::Horizontal || flip == Flip::Both) {
    target = {mirror.x - target.x, target.y, -target.width, target.height};
  }
  if (flip == Flip::Vertical || flip == Flip::Both) {
    target = {target.x, mirror.y - target.y, target.width, -target.height};
  }
  return context.Project(object(), target);
}

Paint Sprite::PiecePaint(const DrawContext& context) const {
  Paint paint = PaintFor(context);
  paint.gray = gray;
  return paint;
}

void Sprite::DrawPiece(DrawContext& context, PixelRect source, Rect target) const {
  context.canvas.DrawImage(*shown->texture, source, PieceQuad(context, target),
                           PiecePaint(context));
}

std::array<Sprite::Piece, 9> Sprite::SlicedPieces(const Rect& area) const {
  // The four cuts along one axis, in the sprite's pixels and in the area's units.
  struct Cuts {
    std::array<int, 4> source;
    std::array<float, 4> target;
  };
  const auto cut = [this](int pixels, int near, int far, float length) {
    // A size of none, or less, leaves no room for the corners, which would otherwise be painted
    // outside the area.
    const float unit = std::min(pixelSize > 0 ? pixelSize : 0.0f,
                                length / static_cast<float>(std::max(1, near + far)));
    return Cuts{
        {0, near, pixels - far, pixels},
        {0, static_cast<float>(near) * unit, length - static_cast<float>(far) * unit, length}};
  };
  const PixelRect& rect = shown->rect;
  const Cuts x = cut(rect.width, shown->border.left, shown->border.right, area.width);
  const Cuts y = cut(rect.height, shown->border.top, shown->border.bottom, area.height);
  std::array<Piece, 9> pieces;
  for (size_t row = 0; row < 3; ++row) {
    for (size_t column = 0; column < 3; ++column) {
      pieces[row * 3 + column] = {
          {rect.x + x.source[column], rect.y + y.source[row],
           x.source[column + 1] - x.source[column], y.source[row + 1] - y.source[row]},
          {area.x + x.target[column], area.max().y - y.target[row + 1],
           x.target[column + 1] - x.target[column], y.target[row + 1] - y.target[row]}};
    }
  }
  return pieces;
}

void Sprite::DrawTiled(DrawContext& context, const Rect& area) const {
  if (!(pixelSize > 0)) return;
  const PixelRect& tile = shown->rect;
  // Each tile is a call of its own, so their number is bounded: more than any screen shows.
  constexpr float kMostTiles = 256;
  const auto texels = [&](float length, int tileTexels) {
    const float most = kMostTiles * static_cast<float>(tileTexels);
    const float count = std::ceil(length / pixelSize);
    return static_cast<int>(count > 0 ? std::min(count, most) : 0);
  };
  const int columns = texels(area.width, tile.width), rows = texels(area.height, tile.height);
  for (int y = 0; y < rows; y += tile.height) {
    for (int x = 0; x < columns; x += tile.width) {
      const PixelRect source{tile.x, tile.y, std::min(tile.width, columns - x),
                             std::min(tile.height, rows - y)};
      const Vec2 topLeft = Vec2(area.x, area.max().y) + Vec2(x, -y) * pixelSize;
      DrawPiece(context, source,
                Rect::Between(topLeft, topLeft + Vec2(source.width, -source.height) * pixelSize));
    }
  }
}

void TextureWidget::Draw(DrawContext& context) {
  if (!texture) return;
  context.canvas.DrawImage(*texture, texture->bounds(), context.Project(object(), localRect()),
                           PaintFor(context));
}

void SpriteFrames::SetNamePrefix(std::string value) {
  prefix = std::move(value);
  const Sprite* sprite = object().Get<Sprite>();
  frameNames.clear();
  if (sprite && sprite->atlas()) frameNames = sprite->atlas()->NamesStartingWith(prefix);
  if (frameNames.empty()) Log::Error("'" + object().name + "' has no frames '" + prefix + "'.");
  index = 0;
  ShowFrame();
}

void SpriteFrames::ResetToBeginning() {
  playing = true;
  index = 0;
  elapsed = 0;
  ShowFrame();
}

void SpriteFrames::ShowFrame() {
  auto* sprite = object().Get<Sprite>();
  if (!sprite || frameNames.empty()) return;
  sprite->SetSpriteName(frameNames[index]);
  if (snap) sprite->MakePixelPerfect();
}

void SpriteFrames::OnFrame() {
  if (!playing || frameCount() < 2 || framesPerSecond < 1) return;
  const float frameTime = 1 / static_cast<float>(framesPerSecond);
  elapsed += Time::unscaledDeltaTime();
  while (playing && isActiveAndEnabled() && frameTime < elapsed) {
    elapsed -= frameTime;
    if (++index >= frameCount()) {
      index = 0;
      playing = loop;
      OnCycleEnd();
    }
    if (playing) ShowFrame();
  }
}

}  // namespace engine
