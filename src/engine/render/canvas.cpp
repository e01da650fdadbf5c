#include "engine/render/canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <glm/common.hpp>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

constexpr uint32_t kOpaque = 0xff000000;

// The pixel loops, and what they call in every row and pixel, are inlined into the function of
// each build, so that they are compiled for that build's instructions. What is not inlined there
// is built for any processor, and a function that only asks memory for pixels has no effect that
// the compiler sees: left out of line, its calls are dropped.
#define PIXEL_LOOP __attribute__((always_inline))

#if defined(__x86_64__)
#define HAS_AVX2_BUILD 1
// Runs the loops, built for processors with AVX2.
template <class Loops>
__attribute__((target("avx2"))) void RunBuiltForAvx2(const Loops& loops) {
  loops();
}
#endif

// Works on two channels at a time and has no branch, so that a loop over it vectorises.
PIXEL_LOOP inline uint32_t Blend(uint32_t over, uint32_t under) {
  const uint32_t alpha = (over >> 24) + (over >> 31), rest = 256 - alpha;
  const uint32_t redBlue = (over & 0xff00ff) * alpha + (under & 0xff00ff) * rest;
  const uint32_t alphaGreen =
      ((over | kOpaque) >> 8 & 0xff00ff) * alpha + (under >> 8 & 0xff00ff) * rest;
  return (redBlue >> 8 & 0xff00ff) | (alphaGreen & 0xff00ff00);
}

PIXEL_LOOP inline void BlendSpan(const uint32_t* __restrict over, uint32_t* __restrict under,
                                 int count) {
  for (int i = 0; i < count; ++i) under[i] = Blend(over[i], under[i]);
}

// Asks memory for a stretch of pixels that a later row will read or write, so that it has come by
// the time that row is worked on. After the frame's sleep neither the canvas nor a picture's rows
// are at hand, and the rows of a large atlas or canvas lie too far apart to be fetched unasked.
enum class Use { kReading, kWriting };
template <Use use>
PIXEL_LOOP inline void PrefetchPixels(const uint32_t* from, int count) {
  constexpr int kPerLine = 64 / sizeof(uint32_t), kWrites = use == Use::kWriting;
  for (int i = 0; i < count; i += kPerLine) __builtin_prefetch(from + i, kWrites);
  __builtin_prefetch(from + count - 1, kWrites);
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

// The texel that a pixel shows along one axis of an upright image that starts at `origin` and
// runs `length` pixels (less than 0 when mirrored) over `texels` texels.
int TexelAlong(float origin, float length, int pixel, int texels) {
  return TexelAt((static_cast<float>(pixel) + 0.5f + 0.01f - origin) / length, texels);
}

// Texel coordinates along a turned picture's rows, in whole numbers with 32 bits after the point:
// a sum of steps is then exact, so that the texel of a pixel does not depend on where along the
// row the stepping began.
using DVec2 = glm::dvec2;
using Fixed = int64_t;
constexpr int kFixedPoint = 32;

// Kept far beyond any picture's texels, and near enough that stepping along a row of any canvas
// cannot overflow; a value that is not a number goes to the near end.
PIXEL_LOOP inline Fixed ToFixed(double value, double far) {
  return std::llround(std::ldexp(value > -far ? std::min(value, far) : -far, kFixedPoint));
}

// The first and one past the last i from which `from + i * by` lies in [0, length).
PIXEL_LOOP inline std::pair<int64_t, int64_t> StepsWithin(Fixed from, Fixed by, Fixed length) {
  using Steps = std::pair<int64_t, int64_t>;
  constexpr int64_t kAll = int64_t{1} << 40;
  const auto floorDivide = [](int64_t a, int64_t b) { return a / b - (a % b != 0 && a < 0); };
  if (by == 0) return from >= 0 && from < length ? Steps{-kAll, kAll} : Steps{0, 0};
  if (by > 0) return {-floorDivide(from, by), floorDivide(length - 1 - from, by) + 1};
  return {floorDivide(from - length, -by) + 1, floorDivide(from, -by) + 1};
}

// Where the texels of a picture turned onto `target` fall along the rows of `area`, the pixels
// that its outline may reach. Painting and tracing go by the same stretches.
class TurnedRows {
 public:
  // The columns of a row, from the area's left edge, that show the picture, and the texel that
  // the first of them shows.
  struct Stretch {
    int begin, end;
    Fixed x, y;
  };

  TurnedRows(const PixelRect& source, const Quad& target, const PixelRect& area)
      : across(target.across),
        down(target.down),
        perArea(DVec2(source.width, source.height) / Cross(across, down)),
        origin(target.origin),
        area(area),
        width(Fixed{source.width} << kFixedPoint),
        height(Fixed{source.height} << kFixedPoint) {
    const DVec2 step = ToTexel({1, 0});
    stepX = ToFixed(step.x, kFarStep);
    stepY = ToFixed(step.y, kFarStep);
  }

  // Texels are stepped from the area's left edge whatever columns are asked for, so that every
  // part of the area lands on the texels that a painting of the whole picks.
  Stretch Along(int y, int left, int right) const {
    const DVec2 start = ToTexel(DVec2(CenterOf(area.x, y)) - origin);
    const Fixed startX = ToFixed(start.x, kFarStart), startY = ToFixed(start.y, kFarStart);
    // The columns where each coordinate lies inside the picture are one stretch, and so are
    // those where both do.
    const auto [firstX, endX] = StepsWithin(startX, stepX, width);
    const auto [firstY, endY] = StepsWithin(startY, stepY, height);
    const int begin = static_cast<int>(std::clamp<int64_t>(std::max(firstX, firstY), left, right));
    const int end = static_cast<int>(std::clamp<int64_t>(std::min(endX, endY), begin, right));
    return {begin, end, startX + begin * stepX, startY + begin * stepY};
  }

  Fixed stepX = 0, stepY = 0;

 private:
  // In texels: a step across one pixel, and where a row starts. A picture shrunk further than the
  // first shows one texel at most along a row, and one whose rows start further off than the
  // second is far out of its area.
  static constexpr double kFarStep = 1 << 14, kFarStart = 1 << 22;

  static double Cross(DVec2 a, DVec2 b) { return a.x * b.y - a.y * b.x; }
  // Worked out in doubles, so that a large picture does not drift off its texels.
  DVec2 ToTexel(DVec2 offset) const {
    return DVec2(Cross(offset, down), Cross(across, offset)) * perArea;
  }

  DVec2 across, down, perArea, origin;
  PixelRect area;
  Fixed width, height;
};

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

bool DrawTrace::Answer::Answers(const Answer& question) const {
  return origin == question.origin && length == question.length && first == question.first &&
         count == question.count && texels == question.texels;
}

void DrawTrace::BeginAsking() {
  std::swap(asked, askedBefore);
  asked.clear();
}

uint64_t DrawTrace::TexelSteps(const Axis& axis, int first, int count) {
  // Large enough for a still frame's few hundred calls; a clash costs one answer worked out again.
  constexpr size_t kKept = 2048;
  // A trace whose frames are never begun must not grow without end.
  constexpr size_t kMostAsked = 1 << 16;
  Answer question{std::bit_cast<uint32_t>(axis.origin),
                  std::bit_cast<uint32_t>(axis.length),
                  first,
                  count,
                  axis.texels,
                  0};
  if (asked.size() >= kMostAsked) asked.clear();
  const size_t turn = asked.size();
  if (turn < askedBefore.size() && askedBefore[turn].Answers(question)) {
    asked.push_back(askedBefore[turn]);
    return asked.back().hash;
  }
  if (kept.empty()) kept.resize(kKept, Answer{.count = -1});
  const uint64_t where =
      Fold(Fold(uint64_t{question.origin} << 32 | question.length,
                uint64_t(static_cast<uint32_t>(first)) << 32 | static_cast<uint32_t>(count)),
           static_cast<uint32_t>(axis.texels));
  Answer& slot = kept[where % kKept];
  if (!slot.Answers(question)) {
    int previous = -1;
    for (int pixel = first; pixel < first + count; ++pixel) {
      const int texel = TexelAlong(axis.origin, axis.length, pixel, axis.texels);
      if (texel != std::exchange(previous, texel)) {
        question.hash = Fold(question.hash, uint64_t(static_cast<uint32_t>(pixel)) << 32 |
                                                static_cast<uint32_t>(texel));
      }
    }
    slot = question;
  }
  asked.push_back(slot);
  return slot.hash;
}

void DrawTrace::TouchUpright(const PixelRect& area, uint64_t call, const Axis& across,
                             const Axis& down) {
  Touch(area, CallHash(CallHash::kImage)
                  .Add(call)
                  .Add(area)
                  .Add(TexelSteps(across, area.x, area.width))
                  .Add(TexelSteps(down, area.y, area.height))
                  .value);
}

bool DrawTrace::IsOpaque(const Texture& texture, const PixelRect& part) {
  // A screen has few pictures large enough to ask about.
  constexpr size_t kMostKept = 64;
  for (const Opacity& known : opacities) {
    if (known.version == texture.version() && known.part == part) return known.opaque;
  }
  bool opaque = true;
  for (int y = part.y; y < part.y + part.height && opaque; ++y) {
    const uint32_t* texels = texture.Row(y) + part.x;
    uint32_t all = kOpaque;
    for (int x = 0; x < part.width; ++x) all &= texels[x];
    opaque = (all & kOpaque) == kOpaque;
  }
  if (opacities.size() >= kMostKept) opacities.erase(opacities.begin());
  opacities.push_back({texture.version(), part, opaque});
  return opaque;
}

// A Paint in whole numbers.
class Canvas::Shader {
 public:
  explicit Shader(const Paint& paint)
      : tint(ToPixel(paint.tint)),
        whiten(static_cast<int>(Clamp01(paint.whiten) * 255)),
        gray(paint.gray),
        plain(Pack(tint) == 0xffffffff && whiten == 0 && !gray) {}

  bool invisible() const { return tint.a == 0; }
  bool leavesAlone() const { return plain; }
  // Opaque texels stay opaque.
  bool opaque() const { return tint.a == 255; }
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

std::pair<Vec2, Vec2> Quad::Bounds() const {
  Vec2 low = origin, high = origin;
  for (const Vec2& corner : {origin + across, origin + down, origin + across + down}) {
    low = glm::min(low, corner);
    high = glm::max(high, corner);
  }
  return {low, high};
}

Canvas::Canvas(Texture& target)
    : Canvas(target.Row(0), target.width(), target.height(), target.width()) {}

Canvas::Canvas(uint32_t* pixels, int width, int height, int stride)
    : pixels(pixels), stride(stride), whole{0, 0, width, height}, clip(whole) {}

Canvas::Canvas(int width, int height, DrawTrace& trace)
    : whole{0, 0, width, height}, clip(whole), trace(&trace) {}

void Canvas::TraceAsOne(const Quad& target, uint64_t call) {
  if (!trace) return;
  const auto [low, high] = target.Bounds();
  // A pixel wider all round, for the pieces' own rounding.
  const PixelRect area = CoveredPixels(low - 1.0f, high + 1.0f);
  if (!area.empty()) trace->Touch(area, CallHash(CallHash::kImage).Add(call).Add(clip).value);
}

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
  if (trace) {
    trace->Touch(clip, CallHash(CallHash::kClear).Add(uint64_t{argb}).Add(clip).value);
    return trace->Cover(clip);
  }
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

std::pair<PixelRect, bool> Canvas::ImageArea(const Quad& target) const {
  constexpr float kUnseenTilt = 0.05f;
  if (std::abs(target.across.y) < kUnseenTilt && std::abs(target.down.x) < kUnseenTilt) {
    const Vec2 corner = target.origin + Vec2(target.across.x, target.down.y);
    return {CoveredPixels(glm::min(target.origin, corner), glm::max(target.origin, corner)), true};
  }
  const Vec2 reachLow = glm::min(target.across, Vec2()) + glm::min(target.down, Vec2());
  const Vec2 reachHigh = glm::max(target.across, Vec2()) + glm::max(target.down, Vec2());
  return {CoveredPixels(target.origin + reachLow, target.origin + reachHigh), false};
}

void Canvas::TellCover(const Texture& texture, const PixelRect& source, const Shader& shader,
                       const PixelRect& area, bool upright) {
  // Every pixel of an upright picture's area shows one of its texels.
  constexpr int kLeastHidingArea = 64 * 64;
  if (upright && shader.opaque() && area.width * area.height >= kLeastHidingArea &&
      trace->IsOpaque(texture, source)) {
    trace->Cover(area);
  }
}

void Canvas::TraceCover(const Texture& texture, PixelRect source, const Quad& target,
                        const Paint& paint) {
  const Shader shader(paint);
  source = source.Intersection(texture.bounds());
  if (!trace || source.empty() || Cross(target.across, target.down) == 0) return;
  const auto [area, upright] = ImageArea(target);
  if (!area.empty()) TellCover(texture, source, shader, area, upright);
}

void Canvas::DrawImage(const Texture& texture, PixelRect source, const Quad& target,
                       const Paint& paint) {
  const Shader shader(paint);
  source = source.Intersection(texture.bounds());
  if (source.empty() || shader.invisible() || Cross(target.across, target.down) == 0) return;
  const auto [area, upright] = ImageArea(target);
  if (area.empty()) return;
  if (trace) {
    CallHash call(CallHash::kImage);
    call.Add(texture.version()).Add(source).Add(shader.key()).Add(uint64_t{upright});
    if (upright) {
      trace->TouchUpright(area, call.value, {target.origin.x, target.across.x, source.width},
                          {target.origin.y, target.down.y, source.height});
    } else {
      call.Add(area).Add(target.origin).Add(target.across).Add(target.down);
      // A turned picture leaves the corners of its area alone, up to half of it, which need not
      // be painted again when it turns: each band of rows is told of the columns it reaches.
      constexpr int kBand = 8;
      const TurnedRows rows(source, target, area);
      for (int top = area.y; top < area.y + area.height; top += kBand) {
        const int bottom = std::min(top + kBand, area.y + area.height);
        int left = area.width, right = 0;
        for (int y = top; y < bottom; ++y) {
          const TurnedRows::Stretch stretch = rows.Along(y, 0, area.width);
          if (stretch.begin == stretch.end) continue;
          left = std::min(left, stretch.begin);
          right = std::max(right, stretch.end);
        }
        if (left < right)
          trace->Touch({area.x + left, top, right - left, bottom - top}, call.value);
      }
    }
    TellCover(texture, source, shader, area, upright);
    return;
  }
  PaintImage(texture, source, target, shader, area, upright);
}

// Splits a row into the stretches that show something: copied where every pixel in
// them is opaque, blended elsewhere. Pixel art is mostly clear or opaque, so most of an enlarged
// sprite is copied or skipped.
PIXEL_LOOP inline void Canvas::FindRuns(const uint32_t* row, int begin, int end) {
  // Looked at eight pixels at a time where all of them are clear or all opaque, as most are.
  constexpr int kChunk = 8;
  const auto alphaOf = [&](int from, uint32_t& all, uint32_t& any) {
    all = kOpaque;
    any = 0;
    for (int i = from; i < from + kChunk; ++i) {
      all &= row[i];
      any |= row[i];
    }
    all &= kOpaque;
    any &= kOpaque;
  };
  runs.clear();
  for (int i = begin; i < end;) {
    uint32_t all = 0, any = 0;
    if (i + kChunk <= end && (alphaOf(i, all, any), any == 0)) {
      i += kChunk;
      continue;
    }
    if ((row[i] & kOpaque) == 0) {
      ++i;
      continue;
    }
    Run run{i, i, true};
    while (i < end) {
      if (i + kChunk <= end && (alphaOf(i, all, any), all == kOpaque)) {
        i += kChunk;
        continue;
      }
      if ((row[i] & kOpaque) == 0) break;
      run.opaque &= (row[i] & kOpaque) == kOpaque;
      ++i;
    }
    run.end = i;
    runs.push_back(run);
  }
}

// Each source row is shaded and stretched once, then laid on all the canvas rows that show it.
// Only the columns and rows of the parts to be painted are worked out, and of an enlarged
// picture only the texels that show something are stretched: its runs are found among the
// texels, a few times fewer than the pixels they cover.
PIXEL_LOOP inline void Canvas::DrawUpright(const Texture& texture, PixelRect source,
                                           const Quad& target, const Shader& shader,
                                           const PixelRect& area) {
  const std::span<const PixelRect> painted = PartsOf(area);
  if (painted.empty()) return;
  int left = area.width, right = 0, top = area.y + area.height, bottom = area.y;
  for (const PixelRect& part : painted) {
    left = std::min(left, part.x - area.x);
    right = std::max(right, part.x + part.width - area.x);
    top = std::min(top, part.y);
    bottom = std::max(bottom, part.y + part.height);
  }
  sourceColumns.resize(area.width);
  bool oneToOne = true;
  for (int i = left; i < right; ++i) {
    const int column = TexelAlong(target.origin.x, target.across.x, area.x + i, source.width);
    sourceColumns[i] = column;
    oneToOne &= i == left || column == sourceColumns[i - 1] + 1;
  }
  // A mirrored picture's columns run from its last texel to its first.
  const bool mirrored = target.across.x < 0;
  const auto [lowest, highest] = std::minmax(sourceColumns[left], sourceColumns[right - 1]);
  if (!oneToOne) {
    // Where the columns that show each texel begin, from `left` on: those that show the texels
    // from a to b are the ones from the start of a to that of b (b to a when mirrored).
    columnStarts.resize(highest - lowest + 2);
    for (int i = left, texel = mirrored ? highest + 1 : lowest;
         mirrored ? texel >= lowest : texel <= highest + 1; texel += mirrored ? -1 : 1) {
      while (i < right && (mirrored ? sourceColumns[i] >= texel : sourceColumns[i] < texel)) ++i;
      columnStarts[texel - lowest] = i;
    }
    span.resize(area.width);
  }
  // Only the texels that show are shaded, and a picture drawn pixel for pixel, as text is, is laid
  // down straight from its row.
  if (!shader.leavesAlone()) shaded.resize(source.width);

  // The row of the picture in `shown`, and the columns of the area worked out for it.
  int spanRow = -1, spanLeft = 0, spanRight = 0;
  const int rowStep = target.down.y < 0 ? -1 : 1;
  const uint32_t* shown = nullptr;
  for (int y = top; y < bottom; ++y) {
    int rowLeft = right, rowRight = left;
    for (const PixelRect& part : painted) {
      if (y < part.y || y >= part.y + part.height) continue;
      rowLeft = std::min(rowLeft, part.x - area.x);
      rowRight = std::max(rowRight, part.x + part.width - area.x);
    }
    if (rowLeft >= rowRight) continue;
    if (y + 2 < bottom) {
      PrefetchPixels<Use::kWriting>(Row(y + 2) + area.x + rowLeft, rowRight - rowLeft);
    }
    const int row = source.y + TexelAlong(target.origin.y, target.down.y, y, source.height);
    if (row != spanRow || rowLeft < spanLeft || rowRight > spanRight) {
      spanRow = row;
      spanLeft = rowLeft;
      spanRight = rowRight;
      // The columns run one way, so the first and the last shown are the outermost.
      const auto [low, high] = std::minmax(sourceColumns[rowLeft], sourceColumns[rowRight - 1]);
      if (const int ahead = row + 2 * rowStep;
          ahead >= source.y && ahead < source.y + source.height) {
        PrefetchPixels<Use::kReading>(texture.Row(ahead) + source.x + low, high - low + 1);
      }
      const uint32_t* texels = texture.Row(row) + source.x;
      if (!shader.leavesAlone()) {
        for (int i = low; i <= high; ++i) shaded[i] = shader(texels[i]);
        texels = shaded.data();
      }
      // From the column `spanLeft` on.
      if (oneToOne) {
        shown = texels + sourceColumns[spanLeft];
        FindRuns(shown, 0, spanRight - spanLeft);
      } else {
        FindRuns(texels, low, high + 1);
        for (Run& run : runs) {
          const int from = columnStarts[(mirrored ? run.end : run.begin) - lowest];
          const int to = columnStarts[(mirrored ? run.begin : run.end) - lowest];
          const int begin = std::max(from, spanLeft), end = std::min(to, spanRight);
          for (int i = begin; i < end; ++i) span[i - spanLeft] = texels[sourceColumns[i]];
          run = {begin - spanLeft, std::max(begin, end) - spanLeft, run.opaque};
        }
        shown = span.data();
      }
    }
    uint32_t* out = Row(y) + area.x + spanLeft;
    for (const PixelRect& part : painted) {
      if (y < part.y || y >= part.y + part.height) continue;
      const int from = part.x - area.x - spanLeft, to = from + part.width;
      for (const Run& run : runs) {
        const int begin = std::max(run.begin, from), end = std::min(run.end, to);
        if (begin >= end) continue;
        if (run.opaque) {
          std::copy_n(shown + begin, end - begin, out + begin);
        } else {
          BlendSpan(shown + begin, out + begin, end - begin);
        }
      }
    }
  }
}

PIXEL_LOOP inline void Canvas::DrawTurned(const Texture& texture, PixelRect source,
                                          const Quad& target, const Shader& shader,
                                          const PixelRect& area) {
  const std::span<const PixelRect> painted = PartsOf(area);
  if (painted.empty()) return;
  // A picture that is not shaded is read where it lies.
  const uint32_t* texels = texture.Row(source.y) + source.x;
  ptrdiff_t pitch = texture.width();
  if (!shader.leavesAlone()) {
    shaded.resize(static_cast<size_t>(source.width) * source.height);
    for (int y = 0; y < source.height; ++y) {
      const uint32_t* row = texture.Row(source.y + y) + source.x;
      std::transform(row, row + source.width, &shaded[static_cast<size_t>(y) * source.width],
                     shader);
    }
    texels = shaded.data();
    pitch = source.width;
  }

  const TurnedRows rows(source, target, area);
  span.resize(area.width);
  for (const PixelRect& part : painted) {
    const int left = part.x - area.x, right = left + part.width;
    for (int y = part.y; y < part.y + part.height; ++y) {
      if (y + 2 < part.y + part.height) {
        PrefetchPixels<Use::kWriting>(Row(y + 2) + part.x, part.width);
      }
      auto [begin, end, atX, atY] = rows.Along(y, left, right);
      for (int i = begin; i < end; ++i, atX += rows.stepX, atY += rows.stepY) {
        span[i] = texels[(atY >> kFixedPoint) * pitch + (atX >> kFixedPoint)];
      }
      BlendSpan(span.data() + begin, Row(y) + area.x + begin, end - begin);
    }
  }
}

void Canvas::PaintImage(const Texture& texture, const PixelRect& source, const Quad& target,
                        const Shader& shader, const PixelRect& area, bool upright) {
  const auto loops = [&]() PIXEL_LOOP {
    if (upright) {
      DrawUpright(texture, source, target, shader, area);
    } else {
      DrawTurned(texture, source, target, shader, area);
    }
  };
#ifdef HAS_AVX2_BUILD
  if (instructions == Instructions::kAvx2) return RunBuiltForAvx2(loops);
#endif
  loops();
}

bool Canvas::Runs(Instructions set) {
#ifdef HAS_AVX2_BUILD
  static const bool hasAvx2 = [] {
    // It may be asked before the runtime has looked at the processor, by a static canvas.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
#else
  constexpr bool hasAvx2 = false;
#endif
  return set == Instructions::kBaseline || (set == Instructions::kAvx2 && hasAvx2);
}

Canvas::Instructions Canvas::Fastest() {
  return Runs(Instructions::kAvx2) ? Instructions::kAvx2 : Instructions::kBaseline;
}

void Canvas::Use(Instructions set) {
  if (!Runs(set)) throw std::invalid_argument("This processor cannot run that build of the loops.");
  instructions = set;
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
