#include "engine/render/canvas.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace engine {
namespace {

constexpr uint32_t kOpaque = 0xff000000;

// Works on two channels at a time and has no branch, so that a loop over it vectorises.
inline uint32_t Blend(uint32_t over, uint32_t under) {
  const uint32_t alpha = (over >> 24) + (over >> 31), rest = 256 - alpha;
  const uint32_t redBlue = (over & 0xff00ff) * alpha + (under & 0xff00ff) * rest;
  const uint32_t alphaGreen =
      ((over | kOpaque) >> 8 & 0xff00ff) * alpha + (under >> 8 & 0xff00ff) * rest;
  return (redBlue >> 8 & 0xff00ff) | (alphaGreen & 0xff00ff00);
}

void BlendSpan(const uint32_t* __restrict over, uint32_t* __restrict under, int count) {
  for (int i = 0; i < count; ++i) under[i] = Blend(over[i], under[i]);
}

// The first pixel whose centre lies at or after the coordinate. Shapes that share an edge thus
// neither overlap nor leave a gap.
int FirstPixelFrom(float coordinate) {
  constexpr float kFar = 1e6f;
  // Layouts often put an edge exactly on a centre, where rounding noise must not decide.
  constexpr float kBias = 0.51f;
  return static_cast<int>(
      std::ceil((coordinate > -kFar ? std::min(coordinate, kFar) : -kFar) - kBias));
}

int TexelAt(float fraction, int count) {
  return std::min(static_cast<int>(Clamp01(fraction) * static_cast<float>(count)), count - 1);
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

Vec2 CenterOf(int x, int y) { return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}; }

}  // namespace

// A Paint in whole numbers.
class Canvas::Shader {
 public:
  explicit Shader(const Paint& paint)
      : tint(ToPixel(paint.tint)),
        whiten(static_cast<int>(Clamp01(paint.whiten) * 255)),
        gray(paint.gray),
        plain(Pack(tint) == 0xffffffff && whiten == 0 && !gray) {}

  bool invisible() const { return tint.a == 0; }

  uint32_t operator()(uint32_t argb) const {
    if (plain) return argb;
    Pixel p = Unpack(argb);
    if (gray) p.r = p.g = p.b = static_cast<uint8_t>((p.r * 77 + p.g * 150 + p.b * 29) >> 8);
    return Pack({Channel(p.r, tint.r), Channel(p.g, tint.g), Channel(p.b, tint.b),
                 static_cast<uint8_t>(p.a * tint.a / 255)});
  }

 private:
  uint8_t Channel(int value, int factor) const {
    return static_cast<uint8_t>((value + (255 - value) * whiten / 255) * factor / 255);
  }

  Pixel tint;
  int whiten;
  bool gray;
  bool plain;
};

Canvas::Canvas(Texture& target)
    : Canvas(target.Row(0), target.width(), target.height(), target.width()) {}

Canvas::Canvas(uint32_t* pixels, int width, int height, int stride)
    : pixels(pixels), stride(stride), whole{0, 0, width, height}, clip(whole) {}

void Canvas::Clear(Color color) {
  if (clip.empty()) return;
  const uint32_t argb = Pack(ToPixel(color));
  for (int y = clip.y; y < clip.y + clip.height; ++y)
    std::fill_n(Row(y) + clip.x, clip.width, argb);
}

PixelRect Canvas::CoveredPixels(Vec2 low, Vec2 high) const {
  const int left = FirstPixelFrom(low.x), top = FirstPixelFrom(low.y);
  return clip.Intersection(
      {left, top, FirstPixelFrom(high.x) - left, FirstPixelFrom(high.y) - top});
}

void Canvas::DrawImage(const Texture& texture, PixelRect source, const Quad& target,
                       const Paint& paint) {
  const Shader shader(paint);
  source = source.Intersection(texture.bounds());
  if (source.empty() || shader.invisible() || Cross(target.across, target.down) == 0) return;
  constexpr float kUnseenTilt = 0.05f;
  if (std::abs(target.across.y) < kUnseenTilt && std::abs(target.down.x) < kUnseenTilt) {
    DrawUpright(texture, source, target, shader);
  } else {
    DrawTurned(texture, source, target, shader);
  }
}

// Each source row is shaded and stretched once, then laid on all the canvas rows that show it.
void Canvas::DrawUpright(const Texture& texture, PixelRect source, const Quad& target,
                         const Shader& shader) {
  const Vec2 size(target.across.x, target.down.y);
  const Vec2 corner = target.origin + size;
  const PixelRect area =
      CoveredPixels(glm::min(target.origin, corner), glm::max(target.origin, corner));
  if (area.empty()) return;
  const auto fractionAt = [&](int x, int y) {
    return (CenterOf(x, y) + 0.01f - target.origin) / size;
  };

  sourceColumns.resize(area.width);
  span.resize(area.width);
  shaded.resize(source.width);
  for (int i = 0; i < area.width; ++i) {
    sourceColumns[i] = TexelAt(fractionAt(area.x + i, 0).x, source.width);
  }

  int spanRow = -1;
  uint32_t allBits = 0, anyBits = 0;
  for (int y = area.y; y < area.y + area.height; ++y) {
    const int row = source.y + TexelAt(fractionAt(0, y).y, source.height);
    if (row != spanRow) {
      spanRow = row;
      allBits = kOpaque;
      anyBits = 0;
      const uint32_t* texels = texture.Row(row) + source.x;
      for (int i = 0; i < source.width; ++i) {
        shaded[i] = shader(texels[i]);
        allBits &= shaded[i];
        anyBits |= shaded[i];
      }
      if (anyBits & kOpaque) {
        for (int i = 0; i < area.width; ++i) span[i] = shaded[sourceColumns[i]];
      }
    }
    if (allBits == kOpaque) {
      std::copy_n(span.data(), area.width, Row(y) + area.x);
    } else if (anyBits & kOpaque) {
      BlendSpan(span.data(), Row(y) + area.x, area.width);
    }
  }
}

void Canvas::DrawTurned(const Texture& texture, PixelRect source, const Quad& target,
                        const Shader& shader) {
  const Vec2 reachLow = glm::min(target.across, Vec2()) + glm::min(target.down, Vec2());
  const Vec2 reachHigh = glm::max(target.across, Vec2()) + glm::max(target.down, Vec2());
  const PixelRect area = CoveredPixels(target.origin + reachLow, target.origin + reachHigh);
  if (area.empty()) return;

  shaded.resize(static_cast<size_t>(source.width) * source.height);
  for (int y = 0; y < source.height; ++y) {
    const uint32_t* texels = texture.Row(source.y + y) + source.x;
    std::transform(texels, texels + source.width, &shaded[static_cast<size_t>(y) * source.width],
                   shader);
  }

  const Vec2 size(source.width, source.height);
  const Vec2 perArea = size / Cross(target.across, target.down);
  const auto toTexel = [&](Vec2 offset) {
    return Vec2(Cross(offset, target.down), Cross(target.across, offset)) * perArea;
  };
  const Vec2 step = toTexel({1, 0});
  span.resize(area.width);
  for (int y = area.y; y < area.y + area.height; ++y) {
    Vec2 at = toTexel(CenterOf(area.x, y) - target.origin);
    for (int i = 0; i < area.width; ++i, at += step) {
      const bool inside = at.x >= 0 && at.y >= 0 && at.x < size.x && at.y < size.y;
      span[i] = inside ? shaded[static_cast<int>(at.y) * source.width + static_cast<int>(at.x)] : 0;
    }
    BlendSpan(span.data(), Row(y) + area.x, area.width);
  }
}

void Canvas::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                           const Paint& paint) {
  const Shader shader(paint);
  if (shader.invisible() || (texture && texture->bounds().empty())) return;
  for (; vertices.size() >= 3; vertices = vertices.subspan(3)) {
    const Vertex &a = vertices[0], &b = vertices[1], &c = vertices[2];
    const float doubleArea = Cross(b.position - a.position, c.position - a.position);
    if (doubleArea == 0) continue;
    const PixelRect area = CoveredPixels(glm::min(a.position, glm::min(b.position, c.position)),
                                         glm::max(a.position, glm::max(b.position, c.position)));
    for (int y = area.y; y < area.y + area.height; ++y) {
      for (int x = area.x; x < area.x + area.width; ++x) {
        // Slightly off centre, so that an edge between two triangles never runs through the sample.
        const Vec2 point = CenterOf(x, y) + Vec2(0.01f, 0.0063f);
        const Vec3 weights = Vec3(Cross(b.position - point, c.position - point),
                                  Cross(c.position - point, a.position - point),
                                  Cross(a.position - point, b.position - point)) /
                             doubleArea;
        if (!(weights.x >= 0 && weights.y >= 0 && weights.z >= 0)) continue;
        uint32_t argb = 0xffffffff;
        if (texture) {
          const Vec2 at = (a.texel * weights.x + b.texel * weights.y + c.texel * weights.z) /
                          Vec2(texture->width(), texture->height());
          argb = texture->Row(TexelAt(at.y, texture->height()))[TexelAt(at.x, texture->width())];
        }
        Row(y)[x] = Blend(shader(argb), Row(y)[x]);
      }
    }
  }
}

}  // namespace engine
