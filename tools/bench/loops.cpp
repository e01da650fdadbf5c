// The pixel loops alone, in each build that this processor runs, beside a plain copy of the same
// pixels: a whole painting of the busiest field, a background enlarged to fill the window and 141
// see-through sprites at twice its scale, upright, shaded gray or turned.
//
//   bench_loops                     every case
//   bench_loops SIZE KIND [BUILD]   one, as in "1080 gray avx2", to look at with a profiler
//
// Each figure is the median of many paintings, taken in turn with the others', so that a machine
// whose speed drifts slows all of them alike.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/canvas.h"
#include "figures.h"

namespace {

using namespace engine;

constexpr int kSprites = 141, kSpriteTexels = 32, kRounds = 41;

// Random enough for pictures, and the same in every run.
uint32_t Scramble(uint32_t i) {
  i = (i ^ 61) ^ (i >> 16);
  i *= 9;
  i ^= i >> 4;
  i *= 0x27d4eb2d;
  return i ^ (i >> 15);
}

// A bird's shape: opaque inside a round outline, a see-through ring on it, clear beyond.
Texture Sprite() {
  Texture sprite(kSpriteTexels, kSpriteTexels);
  for (int y = 0; y < kSpriteTexels; ++y) {
    for (int x = 0; x < kSpriteTexels; ++x) {
      const float dx = static_cast<float>(x) - 15.5f, dy = static_cast<float>(y) - 15.5f;
      const float distance = std::sqrt(dx * dx + dy * dy);
      const uint32_t alpha = distance < 13 ? 0xff : distance < 15.5f ? 0x80 : 0;
      sprite.Row(y)[x] = alpha << 24 | (Scramble(y * kSpriteTexels + x) & 0xffffff);
    }
  }
  return sprite;
}

Texture Background(int width, int height) {
  Texture background(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      background.Row(y)[x] = 0xff000000 | (Scramble(y * 977 + x) >> 8);
  }
  return background;
}

struct Field {
  int width, height, scale;
  Texture background = Background(width / scale, height / scale);
  Texture sprite = Sprite();
  Texture canvas{width, height};

  Quad SpriteAt(int i, bool turned) const {
    const float size = static_cast<float>(2 * scale * kSpriteTexels);
    const Vec2 at(static_cast<float>(Scramble(2 * i) % width) - size / 2,
                  static_cast<float>(Scramble(2 * i + 1) % height) - size / 2);
    if (!turned) return {glm::floor(at), {size, 0}, {0, size}};
    const float angle = 0.3f + 0.01f * static_cast<float>(i);
    return {at, Vec2(std::cos(angle), std::sin(angle)) * size,
            Vec2(-std::sin(angle), std::cos(angle)) * size};
  }

  Texture copied = Background(width, height);

  void Paint(Canvas& into, const std::string& kind) {
    into.DrawImage(background, background.bounds(),
                   {{0, 0}, {static_cast<float>(width), 0}, {0, static_cast<float>(height)}}, {});
    const engine::Paint shading{.gray = kind == "gray"};
    for (int i = 0; i < kSprites; ++i) {
      into.DrawImage(sprite, sprite.bounds(), SpriteAt(i, kind == "turned"), shading);
    }
  }

  // What the painting costs at the least: each pixel that it may change, copied once.
  void Copy(bool turned) {
    uint32_t* to = canvas.Row(0);
    const uint32_t* from = copied.Row(0);
    const auto copy = [&](const PixelRect& area) {
      const PixelRect inside = area.Intersection(canvas.bounds());
      if (inside.empty()) return;
      for (int y = inside.y; y < inside.y + inside.height; ++y) {
        const ptrdiff_t at = static_cast<ptrdiff_t>(y) * width + inside.x;
        std::memcpy(to + at, from + at, sizeof(uint32_t) * static_cast<size_t>(inside.width));
      }
    };
    copy(canvas.bounds());
    for (int i = 0; i < kSprites; ++i) {
      const Quad quad = SpriteAt(i, turned);
      const auto [low, high] = quad.Bounds();
      const glm::ivec2 from(glm::round(low)), to(glm::round(high));
      copy({from.x, from.y, to.x - from.x, to.y - from.y});
    }
  }
};

double Seconds(const std::function<void()>& work) {
  const double start = bench::Now();
  work();
  return bench::Now() - start;
}

}  // namespace

int main(int argc, char** argv) {
  const auto wanted = [&](int index, std::string_view name) {
    return argc <= index || name == argv[index];
  };
  struct Build {
    const char* name;
    Canvas::Instructions set;
  };
  std::vector<Build> builds;
  for (const Build& build : {Build{"baseline", Canvas::Instructions::kBaseline},
                             Build{"avx2", Canvas::Instructions::kAvx2}}) {
    if (Canvas::Runs(build.set) && wanted(3, build.name)) builds.push_back(build);
  }
  for (const auto& [size, width, height, scale] :
       {std::tuple{"540", 540, 960, 1}, std::tuple{"1080", 1080, 1920, 2}}) {
    if (!wanted(1, size)) continue;
    Field field{width, height, scale};
    for (const std::string kind : {"plain", "gray", "turned"}) {
      if (!wanted(2, kind)) continue;
      std::vector<std::vector<double>> times(builds.size() + 1);
      for (int round = 0; round < kRounds; ++round) {
        for (size_t i = 0; i < builds.size(); ++i) {
          Canvas into(field.canvas);
          into.Use(builds[i].set);
          times[i].push_back(Seconds([&] { field.Paint(into, kind); }));
        }
        times.back().push_back(Seconds([&] { field.Copy(kind == "turned"); }));
      }
      const std::string prefix = "loops_" + std::string(size) + "_" + kind + "_";
      for (size_t i = 0; i < builds.size(); ++i) {
        bench::Report((prefix + builds[i].name + "_ms").c_str(),
                      1000 * bench::Percentile(times[i], 0.5));
      }
      bench::Report((prefix + "copy_ms").c_str(), 1000 * bench::Percentile(times.back(), 0.5));
    }
  }
}
