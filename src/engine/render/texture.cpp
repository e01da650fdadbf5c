#include "engine/render/texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/assets/asset_files.h"
#include "engine/render/sdl_surface.h"

namespace engine {
namespace {

// The most pixels that a picture may have: more than any screen shows, and a bound on the memory
// that a damaged or hostile header can ask for.
constexpr uint64_t kMostPixels = 4096 * 4096;

struct PictureSize {
  uint64_t width = 0, height = 0;
};

uint64_t BigEndian(std::string_view bytes, size_t at, size_t size) {
  uint64_t value = 0;
  for (size_t i = 0; i < size; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

// The size that a PNG states, when its chunks are whole up to its last: the decoder would read on
// past the end of a cut file for as long as a chunk claims, which may be gigabytes.
std::optional<PictureSize> PngSize(std::string_view bytes) {
  std::optional<PictureSize> size;
  for (size_t at = 8; bytes.size() - at >= 12;) {
    const uint64_t length = BigEndian(bytes, at, 4);
    if (length > bytes.size() - at - 12) return {};
    const std::string_view type = bytes.substr(at + 4, 4);
    if (type == "IHDR" && length >= 8 && !size) {
      size = PictureSize{BigEndian(bytes, at + 8, 4), BigEndian(bytes, at + 12, 4)};
    }
    if (type == "IEND") return size;
    at += 12 + length;
  }
  return {};
}

// The size in a JPEG's frame header, when the segments before it are whole.
std::optional<PictureSize> JpegSize(std::string_view bytes) {
  for (size_t at = 2; bytes.size() - at >= 4;) {
    if (bytes[at] != '\xff') return {};
    const auto marker = static_cast<uint8_t>(bytes[at + 1]);
    // Fill bytes, and the markers that stand alone.
    if (marker == 0xff) {
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {
      at += 2;
      continue;
    }
    const uint64_t length = BigEndian(bytes, at + 2, 2);
    if (length < 2 || length > bytes.size() - at - 2) return {};
    const bool frame =
        marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      if (length < 7) return {};
      return PictureSize{BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2)};
    }
    at += 2 + length;
  }
  return {};
}

// Edges are worked out in 64 bits and the far ones kept within reach of an int, so that a rectangle
// far off the canvas stays there rather than wrapping round onto it.
int64_t RightOf(const PixelRect& rect) { return int64_t{rect.x} + rect.width; }
int64_t BottomOf(const PixelRect& rect) { return int64_t{rect.y} + rect.height; }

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
  for (int y = 0; y < argb->h; ++y, pixels += argb->pitch / 4) {
    std::copy_n(pixels, argb->w, texture.Row(y));
  }
  return texture;
}

uint64_t Texture::NewVersion() {
  // Pictures are decoded on worker threads too.
  static std::atomic<uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

Texture::Texture(int width, int height) : columns(width), rows(height) {
  if (width < 0 || height < 0) throw std::invalid_argument("A texture's size cannot be negative.");
  pixels.resize(static_cast<size_t>(width) * height);
}

std::optional<Texture> Texture::Decode(std::string_view bytes) {
  const bool png = bytes.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8));
  const bool jpeg = bytes.starts_with("\xff\xd8");
  const std::optional<PictureSize> size = png    ? PngSize(bytes)
                                          : jpeg ? JpegSize(bytes)
                                                 : std::nullopt;
  if (!size || size->width * size->height > kMostPixels ||
      bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    return {};
  }
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  const SurfacePtr surface = Own(png ? IMG_LoadPNG_RW(stream) : IMG_LoadJPG_RW(stream));
  SDL_RWclose(stream);
  if (!surface) return {};
  return ToTexture(surface.get());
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
  const float x = std::max(0.0f, Clamp01(u) * static_cast<float>(columns) - 0.5f);
  const float y = std::max(0.0f, (1 - Clamp01(v)) * static_cast<float>(rows) - 0.5f);
  const auto at = [&](int right, int down) {
    return ToColor(GetPixel(std::min(static_cast<int>(x) + right, columns - 1),
                            std::min(static_cast<int>(y) + down, rows - 1)));
  };
  const float across = x - std::floor(x);
  return Lerp(Lerp(at(0, 0), at(1, 0), across), Lerp(at(0, 1), at(1, 1), across),
              y - std::floor(y));
}

std::string Texture::EncodePng() const {
  std::string bytes;
  SDL_RWops stream{};
  stream.hidden.unknown.data1 = &bytes;
  stream.write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(self->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
  };
  const SurfacePtr surface = SurfaceOver(*this);
  if (!surface || IMG_SavePNG_RW(surface.get(), &stream, 0) != 0) {
    throw std::runtime_error(std::string("Cannot encode a picture: ") + SDL_GetError());
  }
  return bytes;
}

}  // namespace engine
