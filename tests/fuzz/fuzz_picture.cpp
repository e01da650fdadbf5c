// The picture target: what a damaged install or a downloaded picture can feed the decoders.

#include <algorithm>
#include <array>
#include <utility>

#include "engine/render/texture.h"
#include "fuzz_targets.h"
#include "picture_samples/picture_samples.h"

namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

// libpng and libjpeg are built without the fuzzer's instrumentation, so it sees nothing of the
// paths that an input takes inside them. Each kind of picture, and whether it was decoded, calls a
// function of its own instead, which the fuzzer counts as new ground: it keeps an input for every
// kind that it reaches, and works from there.
constexpr size_t kPngKinds = 6 * 8 * 2, kJpegKinds = 17 * 4, kKinds = 2 * (kPngKinds + kJpegKinds);

template <size_t kKind>
[[gnu::noinline]] void Reached() {
  static volatile size_t times;
  times = times + 1;
}

template <size_t... kKind>
constexpr std::array<void (*)(), sizeof...(kKind)> ReachedByKind(std::index_sequence<kKind...>) {
  return {Reached<kKind>...};
}

size_t Bucket(uint8_t value, std::initializer_list<uint8_t> known) {
  const auto* found = std::find(known.begin(), known.end(), value);
  return static_cast<size_t>(found - known.begin());
}

// The coding of a JPEG's first frame, from 0 to 15, or 16 for none.
size_t FrameOf(std::string_view jpeg, size_t& at) {
  for (at = 0; at + 1 < jpeg.size(); ++at) {
    const auto marker = static_cast<uint8_t>(jpeg[at + 1]);
    if (jpeg[at] == '\xff' && (marker & 0xf0) == 0xc0 && marker != 0xc4 && marker != 0xc8 &&
        marker != 0xcc) {
      return marker & 0xf;
    }
  }
  return 16;
}

// For a PNG its colour type, depth and interlacing; for a JPEG the coding of its first frame and
// its number of components.
void NoteKind(std::string_view input, bool decoded) {
  static constexpr auto kReached = ReachedByKind(std::make_index_sequence<kKinds>());
  const auto byte = [&](size_t at) {
    return at < input.size() ? static_cast<uint8_t>(input[at]) : uint8_t{0};
  };
  size_t kind = 0;
  if (input.starts_with(kPngSignature)) {
    kind = (Bucket(byte(25), {0, 2, 3, 4, 6}) * 8 + Bucket(byte(24), {1, 2, 4, 8, 16})) * 2 +
           (byte(28) & 1);
  } else {
    size_t frame = 0;
    const size_t coding = FrameOf(input, frame);
    kind = kPngKinds + coding * 4 + Bucket(byte(frame + 9), {1, 3, 4});
  }
  kReached[kind * 2 + decoded]();
}

// Through the game's own writer and back again: every pixel as it was.
void ReadsBack(const engine::Texture& picture) {
  Require(picture.width() > 0 && picture.height() > 0 &&
              int64_t{picture.width()} * picture.height() <= int64_t{4096} * 4096,
          "a picture has pixels, and no more than 4096 x 4096");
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
    const std::optional<engine::Texture> picture = engine::Texture::Decode(bytes);
    NoteKind(bytes, picture.has_value());
    if (picture) ReadsBack(*picture);
  };
  decode(input);
  if (!input.starts_with(kPngSignature)) return;
  // Nearly every mutation breaks a chunk's checksum, and the decoder stops at the first one: with
  // them made good again the input reaches the rest of the decoder.
  const std::string mended = picture_samples::WithGoodChecksums(std::string(input));
  if (mended != input) decode(mended);
}
