#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <random>
#include <utility>
#include <vector>

#include "engine/render/canvas.h"

namespace {

using namespace engine;

// Random drawing calls of every kind that the pixel loops tell apart: pictures with runs of clear,
// see-through and opaque texels, shaded or not, drawn pixel for pixel, enlarged, shrunk, mirrored
// and turned, partly outside the canvas, within a clip and within parts.
class RandomCalls {
 public:
  explicit RandomCalls(uint32_t seed) : random(seed) {}

  Texture Picture() {
    Texture picture(Between(1, 40), Between(1, 30));
    for (int y = 0; y < picture.height(); ++y) {
      uint32_t* row = picture.Row(y);
      for (int x = 0; x < picture.width();) {
        // Runs as long as, and longer than, the eight pixels that are looked at as one.
        const int run = Between(1, 20);
        const uint32_t alpha = OneOf<uint32_t>({0, 0xff, static_cast<uint32_t>(Between(1, 254))});
        for (int end = std::min(x + run, picture.width()); x < end; ++x)
          row[x] = alpha << 24 | (Word() & 0xffffff);
      }
    }
    return picture;
  }

  void Ground(Texture& canvas) {
    for (int y = 0; y < canvas.height(); ++y) {
      uint32_t* row = canvas.Row(y);
      for (int x = 0; x < canvas.width(); ++x) row[x] = Word();
    }
  }

  PixelRect Source(const Texture& picture) {
    if (Chance(0.5)) return picture.bounds();
    // Reaching out of the picture at times, as a caller's rectangle may.
    const int x = Between(-2, picture.width() - 1), y = Between(-2, picture.height() - 1);
    return {x, y, Between(1, picture.width() + 2 - x), Between(1, picture.height() + 2 - y)};
  }

  Quad Target(const PixelRect& source, const PixelRect& canvas) {
    const Vec2 origin(Fraction(-10, static_cast<float>(canvas.width)),
                      Fraction(-10, static_cast<float>(canvas.height)));
    if (Chance(0.3)) {
      const float angle = Fraction(0, 6.3f), scale = Fraction(0.3f, 4);
      const Vec2 across = Vec2(std::cos(angle), std::sin(angle)) * scale * float(source.width);
      const Vec2 down = Vec2(-std::sin(angle), std::cos(angle)) * scale * float(source.height);
      return {origin, across, Chance(0.2) ? -down : down};
    }
    const auto length = [&](int texels) {
      const float scale = Chance(0.6) ? OneOf<float>({1, 2, 3, 4}) : Fraction(0.2f, 5);
      return (Chance(0.3) ? -scale : scale) * static_cast<float>(texels);
    };
    // Whole pixels as often as not, as text and most sprites lie.
    const Vec2 at = Chance(0.5) ? glm::floor(origin) : origin;
    return {at, {length(source.width), 0}, {0, length(source.height)}};
  }

  Paint Shading() {
    if (Chance(0.4)) return {};
    const auto channel = [&] { return Chance(0.5) ? 1.0f : Fraction(0, 1); };
    return {.gray = Chance(0.3),
            .whiten = Chance(0.5) ? 0 : Fraction(0, 1),
            .tint = {channel(), channel(), channel(), Chance(0.5) ? 1 : Fraction(0.05f, 1)}};
  }

  PixelRect Clip(const PixelRect& canvas) {
    if (Chance(0.6)) return canvas;
    const int x = Between(0, canvas.width - 1), y = Between(0, canvas.height - 1);
    return {x, y, Between(1, canvas.width - x), Between(1, canvas.height - y)};
  }

  // Some cells of a random grid, which thus never overlap.
  std::vector<PixelRect> Parts(const PixelRect& canvas) {
    std::vector<PixelRect> parts;
    if (Chance(0.6)) return parts;
    const std::vector<int> columns = Cuts(canvas.width), rows = Cuts(canvas.height);
    for (size_t row = 0; row + 1 < rows.size(); ++row) {
      for (size_t column = 0; column + 1 < columns.size(); ++column) {
        if (Chance(0.6)) {
          parts.push_back({columns[column], rows[row], columns[column + 1] - columns[column],
                           rows[row + 1] - rows[row]});
        }
      }
    }
    return parts;
  }

 private:
  int Between(int low, int high) { return std::uniform_int_distribution(low, high)(random); }
  float Fraction(float low, float high) {
    return std::uniform_real_distribution(low, high)(random);
  }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random); }
  uint32_t Word() { return static_cast<uint32_t>(random()); }
  template <class T>
  T OneOf(std::initializer_list<T> values) {
    return values.begin()[Between(0, static_cast<int>(values.size()) - 1)];
  }
  std::vector<int> Cuts(int length) {
    std::vector<int> cuts = {0};
    while (cuts.back() < length) cuts.push_back(std::min(length, cuts.back() + Between(1, 24)));
    return cuts;
  }

  std::mt19937 random;
};

// The processor runs the loops built for AVX2 whenever it has it, so the baseline build would
// otherwise never be seen to paint as the other does.
TEST(CanvasBuildsTest, EveryBuildOfThePixelLoopsLeavesTheSamePixels) {
  if (!Canvas::Runs(Canvas::Instructions::kAvx2)) {
    GTEST_SKIP() << "This processor runs only the baseline build.";
  }
  constexpr int kSeeds = 1000, kCallsEach = 6;
  int painting = 0;
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    RandomCalls calls(seed);
    Texture baseline(64, 48);
    calls.Ground(baseline);
    Texture avx2 = baseline;
    Canvas onBaseline(baseline), onAvx2(avx2);
    onBaseline.Use(Canvas::Instructions::kBaseline);
    onAvx2.Use(Canvas::Instructions::kAvx2);
    // One canvas for several calls, as in a frame, so that what one call leaves in the canvas's
    // own buffers cannot hide what the next one does.
    for (int call = 0; call < kCallsEach; ++call) {
      const Texture picture = calls.Picture();
      const PixelRect source = calls.Source(picture);
      const Quad target = calls.Target(source, baseline.bounds());
      const Paint shading = calls.Shading();
      const PixelRect clip = calls.Clip(baseline.bounds());
      const std::vector<PixelRect> parts = calls.Parts(baseline.bounds());
      const Texture before = baseline;
      for (Canvas* canvas : {&onBaseline, &onAvx2}) {
        canvas->SetClip(clip);
        if (parts.empty()) {
          canvas->Unlimit();
        } else {
          canvas->LimitTo(parts);
        }
        canvas->DrawImage(picture, source, target, shading);
      }
      const auto rowsApart = [](const Texture& a, const Texture& b) {
        int apart = 0;
        for (int y = 0; y < a.height(); ++y)
          apart += !std::equal(a.Row(y), a.Row(y) + a.width(), b.Row(y));
        return apart;
      };
      const int differing = rowsApart(baseline, avx2);
      ASSERT_EQ(differing, 0) << "rows differ after call " << call << " of seed " << seed << ": "
                              << picture.width() << " x " << picture.height() << " texels onto ("
                              << target.origin.x << ", " << target.origin.y << ") across ("
                              << target.across.x << ", " << target.across.y << ") down ("
                              << target.down.x << ", " << target.down.y << ")";
      painting += rowsApart(before, baseline) > 0;
    }
  }
  // Most calls must paint something for the comparison to mean anything.
  EXPECT_GT(painting, kSeeds * kCallsEach / 2);
}

}  // namespace
