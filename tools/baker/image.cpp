/*
 * Does the pixel work behind Image. Generate builds the copies that are cropped, mirrored,
 * flipped, turned or scaled, while Fill and Draw change an image in place through Set. At and Set
 * check the bounds, so the loops here may run past an edge.
 */
#include "baker/image.h"

#include <SDL_image.h>
#include <fmt/core.h>

#include <memory>

namespace baker {
namespace {

// The early return also keeps `total` above zero, since past it the top has some alpha. White of
// alpha 128 over opaque black has the weights 32640 and 32385 and the total 65025, which gives 128
// in each colour channel and an opaque result.
Color Blend(Color top, Color bottom) {
  if (top.clear()) return bottom;
  const int topWeight = top.a * 255;
  const int bottomWeight = bottom.a * (255 - top.a);
  const int total = topWeight + bottomWeight;
  const auto mix = [&](int over, int under) {
    return static_cast<uint8_t>((over * topWeight + under * bottomWeight) / total);
  };
  return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b),
          static_cast<uint8_t>(total / 255)};
}

}  // namespace

Image::Image(int width, int height, Color color)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, color) {}

void Image::Fill(Rect area, Color color) {
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) Set(x, y, color);
  }
}

void Image::Draw(const Image& source, int x, int y) {
  for (int row = 0; row < source.height_; ++row) {
    for (int column = 0; column < source.width_; ++column) {
      Set(x + column, y + row, Blend(source.At(column, row), At(x + column, y + row)));
    }
  }
}

Image Image::Cropped(Rect area) const {
  return Generate(area.w, area.h, [&](int x, int y) { return At(area.x + x, area.y + y); });
}

Image Image::Mirrored() const {
  return Generate(width_, height_, [&](int x, int y) { return At(width_ - 1 - x, y); });
}

Image Image::Flipped() const {
  return Generate(width_, height_, [&](int x, int y) { return At(x, height_ - 1 - y); });
}

// Width and height trade places. In an image 3 wide and 2 high, the new (0, 0) reads the old (0,
// 1), the bottom left.
Image Image::Turned() const {
  return Generate(height_, width_, [&](int x, int y) { return At(y, height_ - 1 - x); });
}

Image Image::Scaled(int factor) const {
  return Generate(width_ * factor, height_ * factor,
                  [&](int x, int y) { return At(x / factor, y / factor); });
}

void Image::SavePng(const Path& file) const {
  std::filesystem::create_directories(file.parent_path());
  // The surface borrows pixels_ and is freed without them, so it must not outlive this image.
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(pixels_.data()), width_, height_, 32,
                                         width_ * sizeof(Color), SDL_PIXELFORMAT_RGBA32),
      SDL_FreeSurface);
  if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
    throw BakeError(fmt::format("{}: {}", file.string(), SDL_GetError()));
  }
}

}  // namespace baker
