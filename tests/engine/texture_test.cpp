#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "picture_samples/picture_samples.h"

namespace {

using engine::Pixel;
using engine::Texture;
using picture_samples::PngShape;

uint32_t Crc32(std::string_view bytes) {
  uint32_t crc = 0xffffffff;
  for (const char byte : bytes) {
    crc ^= static_cast<uint8_t>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1 ? 0xedb88320 : 0);
  }
  return ~crc;
}

void PutBigEndian(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// A PNG's first chunk, IHDR, stating another size, with its checksum made good again.
std::string WithSize(std::string png, uint32_t width, uint32_t height) {
  PutBigEndian(png, 16, width);
  PutBigEndian(png, 20, height);
  PutBigEndian(png, 29, Crc32(std::string_view(png).substr(12, 17)));
  return png;
}

// A file from outside may be cut short, claim more than it holds, or ask for gigabytes of pixels.
TEST(TextureTest, DecodesWholePicturesOnlyAndRefusesHugeOnes) {
  Texture picture(3, 2);
  picture.SetPixel(2, 1, {10, 20, 30, 255});
  const std::string png = picture.EncodePng();
  const std::optional<Texture> decoded = Texture::Decode(png);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->GetPixel(2, 1), picture.GetPixel(2, 1));
  EXPECT_TRUE(Texture::Decode(WithSize(png, 3, 2)));

  // Whole, but more pixels than the game will hold for anyone.
  const std::string huge = Texture(4097, 4096).EncodePng();

  std::string claimsTooMuch = png;
  // The second chunk's length.
  PutBigEndian(claimsTooMuch, 33, 0x7ffffff0);
  for (const std::string& refused :
       {huge, png.substr(0, png.size() - 13), claimsTooMuch, WithSize(png, 40000, 40000),
        WithSize(png, 4097, 4096), std::string("\xff\xd8\xff\xc0\x00\x11", 6), std::string()}) {
    EXPECT_FALSE(Texture::Decode(refused)) << refused.size();
  }
}

// Every kind of PNG that a baker, an editor or a download may give, decoded to the colours that its
// samples stand for: depths below eight bits scaled up, sixteen bits cut to the high byte, palettes
// looked up, and a transparent colour or palette entry turned into alpha.
TEST(TextureTest, DecodesEveryKindOfPngToItsColours) {
  struct Kind {
    PngShape::ColorType type;
    int depth;
    // The tRNS chunk: alpha for the first palette entries, or the one transparent colour.
    std::string transparency;
  };
  const std::string transparentGray("\0\1", 2), transparentRgb("\0\1\0\2\0\3", 6);
  const std::vector<Kind> kinds{
      {PngShape::Gray, 1, {}},           {PngShape::Gray, 2, {}},
      {PngShape::Gray, 4, {}},           {PngShape::Gray, 8, transparentGray},
      {PngShape::Gray, 16, {}},          {PngShape::GrayAlpha, 8, {}},
      {PngShape::GrayAlpha, 16, {}},     {PngShape::Rgb, 8, transparentRgb},
      {PngShape::Rgb, 16, {}},           {PngShape::Rgba, 8, {}},
      {PngShape::Rgba, 16, {}},          {PngShape::Palette, 1, {}},
      {PngShape::Palette, 2, "\x10"},    {PngShape::Palette, 4, std::string("\0\x80", 2)},
      {PngShape::Palette, 8, "\xff\x7f"}};
  // Every fourth pixel has the samples 1, 2, 3, 4 in its channels: the transparent colour.
  const auto sample = [](uint32_t x, uint32_t y, int channel) {
    const auto index = static_cast<uint32_t>(channel);
    return (x + y) % 4 == 0 ? index + 1 : (x * 7 + y * 13 + index * 5) % 61 * 1021 % 65536;
  };

  for (const Kind& kind : kinds) {
    for (const bool interlaced : {false, true}) {
      PngShape shape{.width = 13,
                     .height = 11,
                     .colorType = kind.type,
                     .bitDepth = kind.depth,
                     .interlaced = interlaced,
                     .transparency = kind.transparency,
                     // One byte a chunk, and chunks that the decoder must step over.
                     .dataChunkSize = 1,
                     .early = {{"tEXt", std::string("Title\0Meadow", 12)}, {"iCCP", "junk"}},
                     .middle = {{"prVt", "private"}},
                     .late = {{"tIME", "\7\xea\1\1\0\0\0"}}};
      const uint32_t top = (1u << kind.depth) - 1;
      std::vector<uint8_t>& palette = shape.palette;
      for (uint32_t entry = 0; kind.type == PngShape::Palette && entry <= top; ++entry) {
        for (const uint32_t channel : {0, 1, 2})
          palette.push_back(static_cast<uint8_t>(entry * 3 + channel * 80));
      }
      const auto at = [&](uint32_t x, uint32_t y, int channel) {
        return sample(x, y, channel) & top;
      };
      const auto eight = [&](uint32_t value) {
        return static_cast<uint8_t>(kind.depth == 16 ? value >> 8 : value * 255 / top);
      };
      const std::optional<Texture> picture = Texture::Decode(picture_samples::Png(shape, sample));
      ASSERT_TRUE(picture) << kind.type << " " << kind.depth << " " << interlaced;
      ASSERT_EQ(std::pair(picture->width(), picture->height()), std::pair(13, 11));
      for (uint32_t y = 0; y < 11; ++y) {
        for (uint32_t x = 0; x < 13; ++x) {
          Pixel expected;
          if (kind.type == PngShape::Palette) {
            const uint32_t entry = at(x, y, 0);
            expected = {palette[entry * 3], palette[entry * 3 + 1], palette[entry * 3 + 2],
                        entry < kind.transparency.size()
                            ? static_cast<uint8_t>(kind.transparency[entry])
                            : uint8_t{255}};
          } else {
            const bool color = (kind.type & 2) != 0;
            const int alphaAt = color ? 3 : 1;
            const auto channel = [&](int index) { return eight(at(x, y, color ? index : 0)); };
            expected = {channel(0), channel(1), channel(2),
                        kind.type & 4 ? eight(at(x, y, alphaAt)) : uint8_t{255}};
            const bool keyed = !kind.transparency.empty() && at(x, y, 0) == 1 &&
                               (!color || (at(x, y, 1) == 2 && at(x, y, 2) == 3));
            if (keyed) expected.a = 0;
          }
          ASSERT_EQ(picture->GetPixel(static_cast<int>(x), static_cast<int>(y)), expected)
              << kind.type << " " << kind.depth << " " << interlaced << " at " << x << ", " << y;
        }
      }
    }
  }
}

// The size that counts is the one that the decoder makes of the header, whatever a reader of
// another mind would find first.
TEST(TextureTest, AJpegIsAsLargeAsItsDecoderReadsIt) {
  const std::optional<Texture> hidden = Texture::Decode(picture_samples::DecoyJpeg(64, 48));
  ASSERT_TRUE(hidden);
  EXPECT_EQ(std::pair(hidden->width(), hidden->height()), std::pair(64, 48));
  const Pixel gray{128, 128, 128, 255};
  EXPECT_EQ(hidden->GetPixel(63, 47), gray);

  EXPECT_FALSE(Texture::Decode(picture_samples::DecoyJpeg(16384, 16384)));
  EXPECT_FALSE(Texture::Decode(picture_samples::DecoyJpeg(4097, 4096)));
  const std::string whole = picture_samples::DecoyJpeg(64, 48);
  EXPECT_FALSE(Texture::Decode(whole.substr(0, whole.find("\xff\xd9", 2)))) << "cut short";
}

// Each scan costs a pass over its blocks however short it is, so the scans are counted, and the
// passes that they make over a large picture too.
TEST(TextureTest, AProgressiveJpegHasBoundedScans) {
  using picture_samples::ManyScanJpeg, picture_samples::RefiningScanJpeg;
  // 100 scans, and 62 scans that go over 4096 x 2048 pixels as often as 31 would over 4096 x 4096.
  for (const std::string& decoded :
       {ManyScanJpeg(40, 24, 99), RefiningScanJpeg(40, 24, 98), RefiningScanJpeg(4096, 2048, 60)}) {
    EXPECT_TRUE(Texture::Decode(decoded)) << decoded.size();
  }
  for (const std::string& refused :
       {ManyScanJpeg(40, 24, 100), RefiningScanJpeg(40, 24, 99), ManyScanJpeg(4096, 4096, 10'000),
        // As many passes as 41 over the largest picture.
        RefiningScanJpeg(4096, 2048, 80), RefiningScanJpeg(4096, 4096, 39)}) {
    EXPECT_FALSE(Texture::Decode(refused)) << refused.size();
  }
}

}  // namespace
