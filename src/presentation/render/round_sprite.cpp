#include "presentation/render/round_sprite.h"

#include <algorithm>
#include <cmath>

namespace Jorvu {

using engine::Vec2;

namespace {

constexpr float kMostStripsPerSide = 20;

}  // namespace

std::vector<UIRoundSprite::Strip> UIRoundSprite::RoundedFill() const {
  const engine::Rect area = localRect();
  if (type != Type::Simple || round <= 0 || area.empty()) return {};
  const int count = static_cast<int>(std::min(kMostStripsPerSide, std::ceil(round / 2)));
  // The texture is inset by as many of its pixels up and down as across, which keeps the picture
  // of a pixel-perfect sprite undistorted.
  const float uRound = round / area.width;
  const engine::AtlasSprite* source = sprite();
  const float vRound = source && source->rect.height > 0
                           ? uRound * static_cast<float>(source->rect.width) /
                                 static_cast<float>(source->rect.height)
                           : uRound;

  // The bottom and top end of the upright line `step` strips in from the left or right edge.
  const auto edge = [&](int step, bool right) -> std::array<Corner, 2> {
    const float angle = engine::kPi / 2 * static_cast<float>(step) / static_cast<float>(count);
    const Vec2 inset = step == count ? Vec2(1, 0) : Vec2(1 - std::cos(angle), 1 - std::sin(angle));
    const float x = right ? area.max().x - inset.x * round : area.x + inset.x * round;
    const float u = right ? 1 - inset.x * uRound : inset.x * uRound;
    return {{{{x, area.y + inset.y * round}, {u, inset.y * vRound}},
             {{x, area.max().y - inset.y * round}, {u, 1 - inset.y * vRound}}}};
  };
  std::vector<Strip> strips;
  const auto join = [&](const std::array<Corner, 2>& a, const std::array<Corner, 2>& b) {
    strips.push_back({a[0], a[1], b[1], b[0]});
  };
  for (int step = 0; step < count; ++step) join(edge(step, false), edge(step + 1, false));
  join(edge(count, false), edge(count, true));
  for (int step = 0; step < count; ++step) join(edge(step, true), edge(step + 1, true));
  return strips;
}

void UIRoundSprite::Draw(engine::DrawContext& context) {
  const std::vector<Strip> strips = RoundedFill();
  if (strips.empty() || !sprite()) return Sprite::Draw(context);
  const engine::PixelRect& source = sprite()->rect;
  const Vec2 size(source.width, source.height);
  // Kept a little inside, so that an edge never samples the sprite's neighbour in the atlas.
  const auto inside = [](float fraction) { return std::clamp(fraction, 0.001f, 0.999f); };
  std::vector<engine::Vertex> vertices;
  for (const Strip& strip : strips) {
    for (const int i : {0, 1, 2, 0, 2, 3}) {
      const Corner& corner = strip[i];
      vertices.push_back(
          {context.Project(object().ToWorld({corner.position, 0})),
           Vec2(source.x, source.y) + size * Vec2(inside(corner.uv.x), inside(1 - corner.uv.y))});
    }
  }
  engine::Paint paint = PaintFor(context);
  paint.gray = gray;
  context.canvas.DrawTriangles(sprite()->texture, vertices, paint);
}

}  // namespace Jorvu
