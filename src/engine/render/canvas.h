#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/texture.h"

namespace engine {

// What happens to a picture's pixels on their way to the canvas, in the order of the fields.
struct Paint {
  bool gray = false;
  // How far each pixel is pushed towards white, 0 to 1.
  float whiten = 0;
  Color tint;
};

// Where a picture lands, in canvas pixels: its top left corner and its two edges from there.
struct Quad {
  Vec2 origin, across, down;
};

struct Vertex {
  // In canvas pixels.
  Vec2 position;
  // In texture pixels.
  Vec2 texel;
};

// Draws into pixels in memory, with nearest-neighbour sampling; y counts down. The game draws on
// the processor everywhere: enlarged pixel art repeats most of its rows, which makes that cheap,
// and tests and screenshots then see the very pixels that a player does.
class Canvas {
 public:
  explicit Canvas(Texture& target);
  // Over someone else's pixels, whose rows lie `stride` pixels apart.
  Canvas(uint32_t* pixels, int width, int height, int stride);

  PixelRect bounds() const { return whole; }
  // Nothing is drawn outside the clip.
  void SetClip(const PixelRect& area) { clip = area.Intersection(whole); }
  PixelRect currentClip() const { return clip; }

  // Overwrites the clip area, alpha included.
  void Clear(Color color);
  void DrawImage(const Texture& texture, PixelRect source, const Quad& target, const Paint& paint);
  // Three vertices a triangle. Without a texture they are filled with the tint.
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, const Paint& paint);

 private:
  class Shader;

  uint32_t* Row(int y) const { return pixels + static_cast<ptrdiff_t>(y) * stride; }
  PixelRect CoveredPixels(Vec2 low, Vec2 high) const;
  void DrawUpright(const Texture& texture, PixelRect source, const Quad& target,
                   const Shader& shader);
  void DrawTurned(const Texture& texture, PixelRect source, const Quad& target,
                  const Shader& shader);

  uint32_t* pixels;
  int stride;
  PixelRect whole;
  PixelRect clip;
  std::vector<int> sourceColumns;
  std::vector<uint32_t> shaded;
  std::vector<uint32_t> span;
};

}  // namespace engine
