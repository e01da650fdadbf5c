#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Picture files built byte by byte, in the shapes that a damaged or hostile file can take and that
// no encoder would write, for the tests, the fuzz seeds and the readers' benchmark.
namespace picture_samples {

// A PNG of any colour type, depth and interlacing, with its pixel data split over chunks of any
// size and more chunks wherever a file may put them.
struct PngShape {
  enum ColorType : uint8_t { Gray = 0, Rgb = 2, Palette = 3, GrayAlpha = 4, Rgba = 6 };

  uint32_t width = 1, height = 1;
  ColorType colorType = Rgba;
  int bitDepth = 8;
  bool interlaced = false;
  // Red, green, blue for each entry.
  std::vector<uint8_t> palette;
  // The tRNS chunk's content as it stands; none when empty.
  std::string transparency;
  size_t dataChunkSize = 1 << 16;
  int compressionLevel = 6;
  // Chunks (type, content) after the header, after the palette and transparency, after the data.
  std::vector<std::pair<std::string, std::string>> early, middle, late;
};

// The value of one sample, from 0 to 2^depth - 1: a palette index, or a channel in the file's
// order (gray or red first, alpha last).
using SampleAt = std::function<uint32_t(uint32_t x, uint32_t y, int channel)>;

// One pass of the interlacing: the first pixel that it takes, and its steps across and down.
struct InterlacePass {
  uint32_t x, y, stepX, stepY;
};
// Seven passes when interlaced, otherwise one that takes every pixel.
std::span<const InterlacePass> Passes(bool interlaced);

// Throws std::runtime_error when zlib fails.
std::string Deflated(std::string_view raw, int level);

// The rows are filtered in turn with each of the five filters.
std::string Png(const PngShape& shape, const SampleAt& sample);
// A chunk with its length and checksum.
std::string PngChunk(std::string_view type, std::string_view content);
// Makes every whole chunk's checksum good again, as if the file had been made that way.
std::string WithGoodChecksums(std::string png);

// A grey JPEG whose real frame of width x height hides behind FF 00, which a reader that takes it
// for a segment with a length skips, and then a frame of 1 x 1 pixel for such a reader to find.
std::string DecoyJpeg(uint16_t width, uint16_t height);
// A grey progressive JPEG that sends its DC coefficients and then as many one-byte AC scans as
// asked, each of which makes a decoder go over every block of the picture.
std::string ManyScanJpeg(uint16_t width, uint16_t height, int scans);
// The same with scans that do the most work each: after a first AC scan at half precision, as many
// refining scans as asked, each of which codes all the blocks in a few runs, so that a decoder
// looks at every coefficient of every block.
std::string RefiningScanJpeg(uint16_t width, uint16_t height, int scans);

}  // namespace picture_samples
