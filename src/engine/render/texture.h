#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace engine {

// Whole pixels of a picture, counted from its top left.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
  bool operator==(const PixelRect&) const = default;
  PixelRect Intersection(const PixelRect& other) const;
  // The least rectangle that holds both; an empty one counts for nothing.
  PixelRect Enclosing(const PixelRect& other) const;
};

// How pixels lie in memory: 0xAARRGGBB, alpha not multiplied in.
constexpr uint32_t Pack(Pixel p) { return uint32_t{p.a} << 24 | p.r << 16 | p.g << 8 | p.b; }
constexpr Pixel Unpack(uint32_t argb) {
  return {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
          static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 24)};
}

// A picture in memory. Row 0 is the top one.
class Texture {
 public:
  Texture() = default;
  // All clear.
  Texture(int width, int height);
  // From the bytes of a PNG or JPEG file; nothing when they are neither, when the file is cut
  // short, when its decoder reads more than 4096 x 4096 pixels in its header, or when it is a JPEG
  // of more than 100 scans, or of scans that go over more blocks than forty passes over the largest
  // picture would. The size is refused before any pixel is allocated, so that any file is decoded
  // or refused in a time and memory that its pixels bound. Safe on any thread; for bytes from
  // outside in a running game, see PictureWorker.
  static std::optional<Texture> Decode(std::string_view bytes);
  // Throws AssetError.
  static Texture FromAsset(std::string_view path);

  int width() const { return columns; }
  int height() const { return rows; }
  PixelRect bounds() const { return {0, 0, columns, rows}; }

  // These two throw for a place outside the picture.
  Pixel GetPixel(int x, int y) const { return Unpack(pixels[IndexOf(x, y)]); }
  void SetPixel(int x, int y, Pixel pixel) {
    pixels[IndexOf(x, y)] = Pack(pixel);
    contentVersion = NewVersion();
  }
  // Blends the four nearest pixels; (0, 0) is the bottom left and (1, 1) the top right.
  Color SampleBilinear(float u, float v) const;

  // Write the pixels through it before the texture is next drawn: it counts as a change then.
  uint32_t* Row(int y) {
    contentVersion = NewVersion();
    return pixels.data() + static_cast<size_t>(y) * columns;
  }
  const uint32_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * columns; }

  // The same number means the same pixels: a new texture, and every write, takes a number that no
  // other texture has had in this process, and a copy keeps its original's.
  uint64_t version() const { return contentVersion; }

  std::string EncodePng() const;

 private:
  size_t IndexOf(int x, int y) const;
  static uint64_t NewVersion();

  int columns = 0;
  int rows = 0;
  std::vector<uint32_t> pixels;
  uint64_t contentVersion = NewVersion();
};

}  // namespace engine
