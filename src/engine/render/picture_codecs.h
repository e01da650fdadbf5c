#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/texture.h"

// The decoders behind Texture::Decode and its PNG writer. Every size and every cost is bounded
// before the work starts, by what the decoder itself reads from the header: the bytes come from a
// damaged install or from the network as often as from the baker.
namespace engine::PictureCodecs {

// The most pixels that a picture may have: more than any screen shows, and a bound on the memory
// that a damaged or hostile header can ask for.
constexpr uint64_t kMostPixels = 4096 * 4096;

// Pixels lie in memory as 0xAARRGGBB words, so the decoders write their bytes in this order.
constexpr bool kBgraInMemory = std::endian::native == std::endian::little;

inline bool FitsTexture(uint64_t width, uint64_t height) {
  return width > 0 && height > 0 && width * height <= kMostPixels;
}

std::optional<Texture> DecodePng(std::string_view bytes);
std::optional<Texture> DecodeJpeg(std::string_view bytes);
// Throws std::runtime_error when the encoder fails, which only a lack of memory makes it do.
std::string EncodePng(const Texture& picture);

}  // namespace engine::PictureCodecs
