// The picture target: what a damaged install or a downloaded picture can feed the decoders.

#include <algorithm>

#include "engine/render/texture.h"
#include "fuzz_targets.h"
#include "picture_samples/picture_samples.h"

namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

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
  if (const std::optional<engine::Texture> picture = engine::Texture::Decode(input)) {
    ReadsBack(*picture);
  }
  if (!input.starts_with(kPngSignature)) return;
  // Nearly every mutation breaks a chunk's checksum, and the decoder stops at the first one: with
  // them made good again the input reaches the rest of the decoder.
  const std::string mended = picture_samples::WithGoodChecksums(std::string(input));
  if (mended == input) return;
  if (const std::optional<engine::Texture> picture = engine::Texture::Decode(mended)) {
    ReadsBack(*picture);
  }
}
