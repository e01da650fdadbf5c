/*
 * Works out overlaps and enclosing areas of pixel rectangles, and brings pictures into and out of
 * memory. Asset bytes go through Texture::Decode to PictureCodecs, which picks a decoder by the
 * leading bytes, while an SDL surface comes in through ToTexture. Access by coordinates is checked
 * in IndexOf; Row hands out a bare pointer. One version counter is shared by all textures and
 * threads.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/assets/asset_files.h"
#include "engine/render/picture_codecs.h"
#include "engine/render/sdl_surface.h"

namespace engine {
namespace {

// Edges are worked out in 64 bits and the far ones kept within reach of an int, so that a rectangle
// far off the canvas stays there rather than wrapping round onto it.
int64_t RightOf(const PixelRect& rect) { return int64_t{rect.x} + rect.width; }
int64_t BottomOf(const PixelRect& rect) { return int64_t{rect.y} + rect.height; }

// A far edge before the near one gives length 0, which is how rectangles that do not meet come out
// empty: left 10 and right 5 give -5, clamped to 0. With left 2147483000 and right 2147484000, the
// edge is first cut to 2147483647, so the length is 647.
PixelRect Between(int left, int top, int64_t right, int64_t bottom) {
  static constexpr int64_t kMost = std::numeric_limits<int>::max();
  const auto length = [](int from, int64_t to) {
    return static_cast<int>(std::clamp<int64_t>(std::min(to, kMost) - from, 0, kMost));
  };
  return {left, top, length(left, right), length(top, bottom)};
}

}  // namespace

PixelRect PixelRect::Intersection(const PixelRect& other) const {
  return Between(std::max(x, other.x), std::max(y, other.y),
                 std::min(RightOf(*this), RightOf(other)),
                 std::min(BottomOf(*this), BottomOf(other)));
}

PixelRect PixelRect::Enclosing(const PixelRect& other) const {
  if (other.empty()) return *this;
  if (empty()) return other;
  return Between(std::min(x, other.x), std::min(y, other.y),
                 std::max(RightOf(*this), RightOf(other)),
                 std::max(BottomOf(*this), BottomOf(other)));
}

Texture ToTexture(SDL_Surface* surface) {
  if (!surface) return {};
  const SurfacePtr argb = Own(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb) return {};
  Texture texture(argb->w, argb->h);
  const auto* pixels = static_cast<const uint32_t*>(argb->pixels);
  // The pitch is in bytes and may include padding after a row, so the source steps by pitch / 4
  // pixels and not by the width.
  for (int y = 0; y < argb->h; ++y, pixels += argb->pitch / 4) {
    std::copy_n(pixels, argb->w, texture.Row(y));
  }
  return texture;
}

uint64_t Texture::NewVersion() {
  // Pictures are decoded on worker threads too.
  static std::atomic<uint64_t> last{0};
  // Relaxed order is enough, since the number only has to be unique and guards no other data.
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

Texture::Texture(int width, int height) : columns(width), rows(height) {
  if (width < 0 || height < 0) throw std::invalid_argument("A texture's size cannot be negative.");
  pixels.resize(static_cast<size_t>(width) * height);
}

std::optional<Texture> Texture::Decode(std::string_view bytes) {
  return PictureCodecs::Decode(bytes);
}

std::optional<Texture> PictureCodecs::Decode(std::string_view bytes, Header* header) {
  if (bytes.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8))) return DecodePng(bytes, header);
  if (bytes.starts_with("\xff\xd8")) return DecodeJpeg(bytes, header);
  return {};
}

Texture Texture::FromAsset(std::string_view path) {
  std::optional<Texture> texture = Decode(AssetFiles::Read(path));
  if (!texture) throw AssetError(std::string(path) + ": not a picture");
  return std::move(*texture);
}

size_t Texture::IndexOf(int x, int y) const {
  if (x < 0 || y < 0 || x >= columns || y >= rows) throw std::out_of_range("No such pixel.");
  return static_cast<size_t>(y) * columns + x;
}

Color Texture::SampleBilinear(float u, float v) const {
  // Pixel centres lie half a pixel in, hence the 0.5: with 4 columns, u = 0.5 gives x = 1.5, an
  // even blend of columns 1 and 2. At u = 1, x is 3.5 and the right neighbour is held to column 3.
  const float x = std::max(0.0f, Clamp01(u) * static_cast<float>(columns) - 0.5f);
  // Rows count down from the top while v counts up, so v is turned over.
  const float y = std::max(0.0f, (1 - Clamp01(v)) * static_cast<float>(rows) - 0.5f);
  const auto at = [&](int right, int down) {
    return ToColor(GetPixel(std::min(static_cast<int>(x) + right, columns - 1),
                            std::min(static_cast<int>(y) + down, rows - 1)));
  };
  const float across = x - std::floor(x);
  return Lerp(Lerp(at(0, 0), at(1, 0), across), Lerp(at(0, 1), at(1, 1), across),
              y - std::floor(y));
}

std::string Texture::EncodePng() const { return PictureCodecs::EncodePng(*this); }

}  // namespace engine
