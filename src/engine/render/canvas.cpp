#include "engine/render/canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <glm/common.hpp>
#include <utility>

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

// Where a pixel lies in an upright image of this size, from 0 to 1 across it.
Vec2 FractionAt(const Quad& target, Vec2 size, int x, int y) {
  return (CenterOf(x, y) + 0.01f - target.origin) / size;
}

// Folds the numbers that decide what a drawing call paints into one. The floats go in bit for bit,
// as the rasteriser sees them.
class CallHash {
 public:
  enum Kind : uint64_t { kClear = 1, kImage, kTriangles };

  explicit CallHash(Kind kind) : value(DrawTrace::Fold(0, kind)) {}

  CallHash& Add(uint64_t word) {
    value = DrawTrace::Fold(value, word);
    return *this;
  }
  CallHash& Add(float number) { return Add(uint64_t{std::bit_cast<uint32_t>(number)}); }
  CallHash& Add(Vec2 point) { return Add(point.x).Add(point.y); }
  CallHash& Add(const PixelRect& rect) {
    const auto word = [](int a, int b) {
      return uint64_t{static_cast<uint32_t>(a)} << 32 | static_cast<uint32_t>(b);
    };
    return Add(word(rect.x, rect.y)).Add(word(rect.width, rect.height));
  }

  uint64_t value;
};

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
  uint64_t key() const {
    return uint64_t{Pack(tint)} | uint64_t(whiten) << 32 | uint64_t{gray} << 40;
  }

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

Canvas::Canvas(int width, int height, DrawTrace& trace)
    : whole{0, 0, width, height}, clip(whole), trace(&trace) {}

void Canvas::LimitTo(std::vector<PixelRect> rectangles) { limits = std::move(rectangles); }

void Canvas::Unlimit() { limits.reset(); }

std::span<const PixelRect> Canvas::PartsOf(const PixelRect& area) {
  parts.clear();
  if (!limits) {
    parts.push_back(area);
  } else {
    for (const PixelRect& limit : *limits) {
      if (const PixelRect part = area.Intersection(limit); !part.empty()) parts.push_back(part);
    }
  }
  return parts;
}

void Canvas::Clear(Color color) {
  if (clip.empty()) return;
  const uint32_t argb = Pack(ToPixel(color));
  if (trace)
    return trace->Touch(clip, CallHash(CallHash::kClear).Add(uint64_t{argb}).Add(clip).value);
  for (const PixelRect& part : PartsOf(clip)) {
    for (int y = part.y; y < part.y + part.height; ++y)
      std::fill_n(Row(y) + part.x, part.width, argb);
  }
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
  const bool upright =
      std::abs(target.across.y) < kUnseenTilt && std::abs(target.down.x) < kUnseenTilt;
  PixelRect area;
  if (upright) {
    const Vec2 corner = target.origin + Vec2(target.across.x, target.down.y);
    area = CoveredPixels(glm::min(target.origin, corner), glm::max(target.origin, corner));
  } else {
    const Vec2 reachLow = glm::min(target.across, Vec2()) + glm::min(target.down, Vec2());
    const Vec2 reachHigh = glm::max(target.across, Vec2()) + glm::max(target.down, Vec2());
    area = CoveredPixels(target.origin + reachLow, target.origin + reachHigh);
  }
  if (area.empty()) return;
  if (trace) {
    CallHash call(CallHash::kImage);
    call.Add(texture.version()).Add(source).Add(shader.key()).Add(area).Add(uint64_t{upright});
    if (upright) {
      // What the painting goes by: the texel that each column and row of the area shows. A
      // sprite that drifts by a fraction of a pixel thus changes only when its pixels do.
      const Vec2 size(target.across.x, target.down.y);
      int previous = -1;
      for (int x = area.x; x < area.x + area.width; ++x) {
        const int column = TexelAt(FractionAt(target, size, x, 0).x, source.width);
        if (column != std::exchange(previous, column)) call.Add(uint64_t(x) << 32 | column);
      }
      previous = -1;
      for (int y = area.y; y < area.y + area.height; ++y) {
        const int row = TexelAt(FractionAt(target, size, 0, y).y, source.height);
        if (row != std::exchange(previous, row)) call.Add(uint64_t(y) << 32 | row);
      }
    } else {
      call.Add(target.origin).Add(target.across).Add(target.down);
    }
    return trace->Touch(area, call.value);
  }
  if (upright) {
    DrawUpright(texture, source, target, shader, area);
  } else {
    DrawTurned(texture, source, target, shader, area);
  }
}

// Splits a row of the span into the stretches that show something: copied where every pixel in
// them is opaque, blended elsewhere. Pixel art is mostly clear or opaque, so most of an enlarged
// sprite is copied or skipped.
void Canvas::FindRuns(int begin, int end) {
  runs.clear();
  for (int i = begin; i < end;) {
    if ((span[i] & kOpaque) == 0) {
      ++i;
      continue;
    }
    Run run{i, i, true};
    for (; i < end && (span[i] & kOpaque) != 0; ++i) run.opaque &= (span[i] & kOpaque) == kOpaque;
    run.end = i;
    runs.push_back(run);
  }
}

// Each source row is shaded and stretched once, then laid on all the canvas rows that show it.
// Only the columns and rows of the parts to be painted are worked out.
void Canvas::DrawUpright(const Texture& texture, PixelRect source, const Quad& target,
                         const Shader& shader, const PixelRect& area) {
  const std::span<const PixelRect> painted = PartsOf(area);
  if (painted.empty()) return;
  int left = area.width, right = 0, top = area.y + area.height, bottom = area.y;
  for (const PixelRect& part : painted) {
    left = std::min(left, part.x - area.x);
    right = std::max(right, part.x + part.width - area.x);
    top = std::min(top, part.y);
    bottom = std::max(bottom, part.y + part.height);
  }
  const Vec2 size(target.across.x, target.down.y);
  const auto fractionAt = [&](int x, int y) { return FractionAt(target, size, x, y); };

  sourceColumns.resize(area.width);
  span.resize(area.width);
  shaded.resize(source.width);
  for (int i = left; i < right; ++i) {
    sourceColumns[i] = TexelAt(fractionAt(area.x + i, 0).x, source.width);
  }

  int spanRow = -1;
  for (int y = top; y < bottom; ++y) {
    const int row = source.y + TexelAt(fractionAt(0, y).y, source.height);
    bool shown = false;
    for (const PixelRect& part : painted) {
      if (y < part.y || y >= part.y + part.height) continue;
      if (!std::exchange(shown, true) && row != spanRow) {
        spanRow = row;
        const uint32_t* texels = texture.Row(row) + source.x;
        for (int i = 0; i < source.width; ++i) shaded[i] = shader(texels[i]);
        for (int i = left; i < right; ++i) span[i] = shaded[sourceColumns[i]];
        FindRuns(left, right);
      }
      const int from = part.x - area.x, to = from + part.width;
      uint32_t* out = Row(y) + area.x;
      for (const Run& run : runs) {
        const int begin = std::max(run.begin, from), end = std::min(run.end, to);
        if (begin >= end) continue;
        if (run.opaque) {
          std::copy_n(span.data() + begin, end - begin, out + begin);
        } else {
          BlendSpan(span.data() + begin, out + begin, end - begin);
        }
      }
    }
  }
}

void Canvas::DrawTurned(const Texture& texture, PixelRect source, const Quad& target,
                        const Shader& shader, const PixelRect& area) {
  const std::span<const PixelRect> painted = PartsOf(area);
  if (painted.empty()) return;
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
  for (const PixelRect& part : painted) {
    const int left = part.x - area.x, right = left + part.width;
    for (int y = part.y; y < part.y + part.height; ++y) {
      // Stepped from the area's left edge whatever part is painted, so that every part lands on
      // the texels that a painting of the whole area picks.
      Vec2 at = toTexel(CenterOf(area.x, y) - target.origin);
      for (int i = 0; i < right; ++i, at += step) {
        if (i < left) continue;
        const bool inside = at.x >= 0 && at.y >= 0 && at.x < size.x && at.y < size.y;
        span[i] =
            inside ? shaded[static_cast<int>(at.y) * source.width + static_cast<int>(at.x)] : 0;
      }
      BlendSpan(span.data() + left, Row(y) + part.x, part.width);
    }
  }
}

void Canvas::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                           const Paint& paint) {
  const Shader shader(paint);
  if (shader.invisible() || (texture && texture->bounds().empty())) return;
  vertices = vertices.first(vertices.size() / 3 * 3);
  if (vertices.empty()) return;
  if (trace) {
    CallHash call(CallHash::kTriangles);
    call.Add(texture ? texture->version() : 0).Add(shader.key()).Add(clip);
    Vec2 low = vertices[0].position, high = low;
    for (const Vertex& vertex : vertices) {
      call.Add(vertex.position).Add(vertex.texel);
      low = glm::min(low, vertex.position);
      high = glm::max(high, vertex.position);
    }
    if (const PixelRect area = CoveredPixels(low, high); !area.empty()) {
      trace->Touch(area, call.value);
    }
    return;
  }
  for (; vertices.size() >= 3; vertices = vertices.subspan(3)) {
    const Vertex &a = vertices[0], &b = vertices[1], &c = vertices[2];
    const float doubleArea = Cross(b.position - a.position, c.position - a.position);
    if (doubleArea == 0) continue;
    const PixelRect area = CoveredPixels(glm::min(a.position, glm::min(b.position, c.position)),
                                         glm::max(a.position, glm::max(b.position, c.position)));
    for (const PixelRect& part : PartsOf(area)) {
      for (int y = part.y; y < part.y + part.height; ++y) {
        for (int x = part.x; x < part.x + part.width; ++x) {
          // Slightly off centre, so that an edge between two triangles never runs through the
          // sample.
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
}

}  // namespace engine
