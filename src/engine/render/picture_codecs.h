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

// Each scan of a progressive JPEG is a pass over all the blocks of its components, however few
// bytes it takes, so a hostile file of thousands of short scans would take minutes. Real files have
// about ten scans, and the richest of them go over the blocks of a picture some fourteen times.
constexpr int kMostScans = 100;
constexpr uint64_t kMostScannedBlocks = 40 * kMostPixels / 64;

inline bool FitsTexture(uint64_t width, uint64_t height) {
  return width > 0 && height > 0 && width * height <= kMostPixels;
}

// What a decoder read of a picture's header, for a caller that tells pictures apart by kind.
struct Header {
  enum class Format { None, Png, Jpeg };
  // None until the decoder has read the whole header.
  Format format = Format::None;
  uint64_t width = 0, height = 0;
  // A PNG's colour type and bit depth, as the format numbers them.
  int colorType = -1, bitDepth = -1;
  bool interlaced = false;
  // A JPEG's coding, and its colour space as libjpeg numbers it.
  bool progressive = false, arithmetic = false;
  int colorSpace = -1;
};

// By the file's signature. The header, when asked for, is filled in once the decoder has read it,
// whether or not the picture is then decoded.
std::optional<Texture> Decode(std::string_view bytes, Header* header = nullptr);
std::optional<Texture> DecodePng(std::string_view bytes, Header* header = nullptr);
std::optional<Texture> DecodeJpeg(std::string_view bytes, Header* header = nullptr);
// Throws std::runtime_error when the encoder fails, which only a lack of memory makes it do.
std::string EncodePng(const Texture& picture);

}  // namespace engine::PictureCodecs
