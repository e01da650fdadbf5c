// The picture target: what a damaged install or a downloaded picture can feed the decoders.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

// After the header that declares size_t and FILE, which it uses.
#include <jpeglib.h>

#include "engine/render/picture_codecs.h"
#include "engine/render/texture.h"
#include "fuzz_targets.h"
#include "picture_samples/picture_samples.h"

namespace {

namespace Codecs = engine::PictureCodecs;
using Codecs::Header;

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

// libpng and libjpeg are built without the fuzzer's instrumentation, so it sees nothing of the
// paths that an input takes inside them. Each kind of picture, as the decoder read it from the
// header, and whether it was decoded, calls a function of its own instead, which the fuzzer counts
// as new ground: it keeps an input for every kind that it reaches, and works from there.
constexpr size_t kPngKinds = 6 * 6 * 2, kJpegKinds = 2 * 2 * 6, kKinds = 1 + kPngKinds + kJpegKinds;

template <size_t kKind>
[[gnu::noinline]] void Reached() {
  static volatile size_t times;
  times = times + 1;
}

template <size_t... kKind>
constexpr std::array<void (*)(), sizeof...(kKind)> ReachedByKind(std::index_sequence<kKind...>) {
  return {Reached<kKind>...};
}

size_t Bucket(int value, std::initializer_list<int> known) {
  const auto* found = std::find(known.begin(), known.end(), value);
  return static_cast<size_t>(found - known.begin());
}

// For a PNG its colour type, depth and interlacing; for a JPEG its coding and colour space; and
// one kind for a file whose header the decoder could not read.
void NoteKind(const Header& header, bool decoded) {
  static constexpr auto kReached = ReachedByKind(std::make_index_sequence<2 * kKinds>());
  size_t kind = 0;
  if (header.format == Header::Format::Png) {
    const size_t type = Bucket(header.colorType, {0, 2, 3, 4, 6});
    const size_t depth = Bucket(header.bitDepth, {1, 2, 4, 8, 16});
    kind = 1 + (type * 6 + depth) * 2 + size_t{header.interlaced};
  } else if (header.format == Header::Format::Jpeg) {
    const size_t coding = size_t{header.progressive} * 2 + size_t{header.arithmetic};
    const size_t colors =
        Bucket(header.colorSpace, {JCS_GRAYSCALE, JCS_RGB, JCS_YCbCr, JCS_CMYK, JCS_YCCK});
    kind = 1 + kPngKinds + coding * 6 + colors;
  }
  kReached[kind * 2 + size_t{decoded}]();
}

uint32_t BigEndian16(std::string_view bytes, size_t at) {
  return uint32_t{static_cast<uint8_t>(bytes[at])} << 8 | static_cast<uint8_t>(bytes[at + 1]);
}

struct JpegWork {
  uint64_t scans = 0, blocks = 0;
};

// The scans of a JPEG up to its end, and the blocks that they go over, found as libjpeg finds
// markers: past any other bytes, and past a zero or a restart, which are coded data. Where the file
// leaves the shape that every decoder agrees on, the count stops there, so that it never counts a
// scan that a decoder would not have taken in; and a decoded picture took in every scan up to its
// end.
JpegWork JpegWorkOf(std::string_view jpeg) {
  struct Component {
    uint8_t id;
    uint32_t across, down;
  };
  std::vector<Component> components;
  uint64_t width = 0, height = 0;
  uint32_t mostAcross = 1, mostDown = 1;
  JpegWork work;
  const auto byte = [&](size_t at) { return static_cast<uint8_t>(jpeg[at]); };
  for (size_t at = 2;;) {
    uint8_t marker = 0;
    while (marker == 0) {
      while (at < jpeg.size() && byte(at) != 0xff) ++at;
      while (at < jpeg.size() && byte(at) == 0xff) ++at;
      if (at == jpeg.size()) return work;
      marker = byte(at++);
    }
    if (marker == 0xd9) return work;
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;
    if (jpeg.size() - at < 2) return work;
    const size_t length = BigEndian16(jpeg, at);
    if (length < 2 || jpeg.size() - at < length) return work;
    const std::string_view segment = jpeg.substr(at + 2, length - 2);
    at += length;
    const bool frame =
        (marker & 0xf0) == 0xc0 && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      if (!components.empty() || segment.size() < 6) return work;
      height = BigEndian16(segment, 1);
      width = BigEndian16(segment, 3);
      const size_t count = static_cast<uint8_t>(segment[5]);
      if (count == 0 || segment.size() < 6 + 3 * count) return work;
      for (size_t i = 0; i < count; ++i) {
        const auto id = static_cast<uint8_t>(segment[6 + 3 * i]);
        const uint32_t sampling = static_cast<uint8_t>(segment[7 + 3 * i]);
        const Component component{id, sampling >> 4, sampling & 15};
        const bool known = std::any_of(components.begin(), components.end(),
                                       [&](const Component& other) { return other.id == id; });
        if (known || component.across - 1 > 3 || component.down - 1 > 3) return work;
        components.push_back(component);
        mostAcross = std::max(mostAcross, component.across);
        mostDown = std::max(mostDown, component.down);
      }
    } else if (marker == 0xda) {
      if (components.empty() || segment.empty()) return work;
      const size_t count = static_cast<uint8_t>(segment[0]);
      if (segment.size() < 1 + 2 * count) return work;
      uint64_t blocks = 0;
      for (size_t i = 0; i < count; ++i) {
        const auto id = static_cast<uint8_t>(segment[1 + 2 * i]);
        const auto found =
            std::find_if(components.begin(), components.end(),
                         [&](const Component& component) { return component.id == id; });
        if (found == components.end()) return work;
        const auto blocksOf = [](uint64_t pixels, uint32_t samples, uint32_t most) {
          return (pixels * samples + 8 * most - 1) / (8 * most);
        };
        blocks +=
            blocksOf(width, found->across, mostAcross) * blocksOf(height, found->down, mostDown);
      }
      ++work.scans;
      work.blocks += blocks;
    } else if (!(marker == 0xc4 || marker == 0xcc || marker == 0xdb || marker == 0xdd ||
                 (marker & 0xf0) == 0xe0 || marker == 0xfe)) {
      // libjpeg refuses every other marker but one that it skips, past which the count gives up:
      // it may count too few scans, never too many.
      return work;
    }
  }
}

// What the decoders promise of every picture that they decode: it fits a texture, and a JPEG went
// over its blocks no more often than their budget allows, however little data its scans took.
void RequireWithinBudget(std::string_view bytes, const engine::Texture& picture) {
  Require(Codecs::FitsTexture(static_cast<uint64_t>(std::max(picture.width(), 0)),
                              static_cast<uint64_t>(std::max(picture.height(), 0))),
          "a picture has pixels, and no more than 4096 x 4096");
  if (!bytes.starts_with("\xff\xd8")) return;
  const JpegWork work = JpegWorkOf(bytes);
  Require(work.scans <= Codecs::kMostScans && work.blocks <= Codecs::kMostScannedBlocks,
          "a picture is decoded within a budget of scans over its blocks");
}

// Through the game's own writer and back again: every pixel as it was.
void ReadsBack(const engine::Texture& picture) {
  const std::optional<engine::Texture> again = engine::Texture::Decode(picture.EncodePng());
  Require(again && again->width() == picture.width() && again->height() == picture.height(),
          "a written picture reads back at its size");
  for (int y = 0; y < picture.height(); ++y) {
    Require(std::equal(picture.Row(y), picture.Row(y) + picture.width(), again->Row(y)),
            "every pixel of a written picture reads back as it was");
  }
}

}  // namespace

void Picture(std::string_view input) {
  const auto decode = [](std::string_view bytes) {
    Header header;
    const std::optional<engine::Texture> picture = Codecs::Decode(bytes, &header);
    NoteKind(header, picture.has_value());
    if (!picture) return;
    RequireWithinBudget(bytes, *picture);
    ReadsBack(*picture);
  };
  decode(input);
  if (!input.starts_with(kPngSignature)) return;
  // Nearly every mutation breaks a chunk's checksum, and the decoder stops at the first one: with
  // them made good again the input reaches the rest of the decoder.
  const std::string mended = picture_samples::WithGoodChecksums(std::string(input));
  if (mended != input) decode(mended);
}
