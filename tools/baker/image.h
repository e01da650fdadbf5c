#pragma once

#include <cstdint>
#include <vector>

#include "baker/source.h"

namespace baker {

// Not premultiplied. The default is clear.
struct Color {
  uint8_t r = 0, g = 0, b = 0, a = 0;

  bool clear() const { return a == 0; }
  bool operator==(const Color&) const = default;
};

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// A picture in memory, with its origin at the top left. Pixels outside it read as clear and
// cannot be written, so that drawing needs no clipping.
class Image {
 public:
  Image() = default;
  Image(int width, int height, Color color = {});

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }
  Rect bounds() const { return {0, 0, width_, height_}; }
  bool operator==(const Image&) const = default;

  Color At(int x, int y) const { return Contains(x, y) ? pixels_[y * width_ + x] : Color{}; }
  void Set(int x, int y, Color color) {
    if (Contains(x, y)) pixels_[y * width_ + x] = color;
  }

  void Fill(Rect area, Color color);
  // Blends `source` over this image, with its top left corner at (x, y).
  void Draw(const Image& source, int x, int y);

  Image Cropped(Rect area) const;
  Image Mirrored() const;  // Left for right.
  Image Flipped() const;   // Top for bottom.
  Image Turned() const;    // A quarter turn clockwise.
  Image Scaled(int factor) const;

  // Creates the folders that lead to the file.
  void SavePng(const Path& file) const;

 private:
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  int width_ = 0;
  int height_ = 0;
  std::vector<Color> pixels_;
};

// An image whose pixel (x, y) is colorAt(x, y).
template <typename ColorAt>
Image Generate(int width, int height, ColorAt colorAt) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.Set(x, y, colorAt(x, y));
  }
  return image;
}

}  // namespace baker
