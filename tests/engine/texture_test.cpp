#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

using engine::Texture;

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

}  // namespace
