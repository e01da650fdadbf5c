/*
 * Writes PNG and JPEG files as strings, each function appending in the order in which a reader
 * meets the parts. For a PNG, the caller's samples are packed into rows pass by pass, each row is
 * filtered against the one before it in its pass, and all rows are deflated as one stream that is
 * then cut into chunks. For a JPEG, marker segments are joined with short runs of entropy-coded
 * bits, which are either fixed bytes or come from a bit writer. No state is kept between calls.
 */
#include "picture_samples/picture_samples.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>

namespace picture_samples {
namespace {

// Appends the low size bytes of value, highest first, so 0x0102 in two bytes becomes 01 02.
// Anything above those bytes is dropped, and size may be at most 4, the width of value.
void PutBigEndian(std::string& bytes, uint32_t value, int size) {
  for (int i = size - 1; i >= 0; --i) bytes += static_cast<char>(value >> (8 * i));
}

uint32_t Crc(std::string_view bytes) {
  return static_cast<uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

int Channels(PngShape::ColorType type) {
  switch (type) {
    case PngShape::Gray:
    case PngShape::Palette: return 1;
    case PngShape::GrayAlpha: return 2;
    case PngShape::Rgb: return 3;
    case PngShape::Rgba: return 4;
  }
  // Reached only by a number cast to the enum that none of its names has, such as 1 or 5.
  throw std::invalid_argument("No such colour type.");
}

// The samples of one row of the picture, or of one interlacing pass, packed as the format packs
// them: several to a byte below eight bits, high byte first at sixteen.
std::string PackedRow(const PngShape& shape, const SampleAt& sample, uint32_t y, uint32_t fromX,
                      uint32_t stepX) {
  const int channels = Channels(shape.colorType);
  std::string row;
  uint32_t bits = 0;
  int filled = 0;
  for (uint32_t x = fromX; x < shape.width; x += stepX) {
    for (int channel = 0; channel < channels; ++channel) {
      // Keeps only the low bitDepth bits, so that a sample out of range cannot spill into its
      // neighbours in the same byte.
      const uint32_t value = sample(x, y, channel) & ((1u << shape.bitDepth) - 1);
      if (shape.bitDepth >= 8) {
        PutBigEndian(row, value, shape.bitDepth / 8);
        continue;
      }
      bits = bits << shape.bitDepth | value;
      filled += shape.bitDepth;
      // Depths of 1, 2 and 4 divide 8, so filled lands on 8 exactly and no sample straddles two
      // bytes.
      if (filled == 8) {
        row += static_cast<char>(bits);
        bits = 0;
        filled = 0;
      }
    }
  }
  // A row ends on a whole byte, with its samples at the high end. Three samples 1, 2, 3 at depth 2
  // leave the bits 011011, which are shifted by 2 to give 0x6c.
  if (filled > 0) row += static_cast<char>(bits << (8 - filled));
  return row;
}

// Picks whichever neighbour is nearest to left + up - upLeft. Ties go to left, then up, then
// upLeft; a decoder settles them in the same order, so changing a <= to < would spoil the picture.
// For 10, 20 and 15 the estimate is 15, and upLeft wins.
uint8_t Paeth(int left, int up, int upLeft) {
  const int estimate = left + up - upLeft;
  const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up),
            toUpLeft = std::abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<uint8_t>(left);
  return static_cast<uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// A filter byte and the row as that filter encodes it against the row before.
std::string Filtered(const std::string& row, const std::string& previous, int filter,
                     size_t pixelBytes) {
  std::string out(1, static_cast<char>(filter));
  for (size_t i = 0; i < row.size(); ++i) {
    // Bytes go through uint8_t because char may be signed, and the predictions need values from 0
    // to 255.
    const int value = static_cast<uint8_t>(row[i]);
    // Neighbours are the unfiltered bytes of the same channel one pixel back. Those outside the
    // row or above the first row count as 0.
    const int left = i >= pixelBytes ? static_cast<uint8_t>(row[i - pixelBytes]) : 0;
    const int up = previous.empty() ? 0 : static_cast<uint8_t>(previous[i]);
    const int upLeft =
        i >= pixelBytes && !previous.empty() ? static_cast<uint8_t>(previous[i - pixelBytes]) : 0;
    const int predicted = filter == 1   ? left
                          : filter == 2 ? up
                          : filter == 3 ? (left + up) / 2
                          : filter == 4 ? Paeth(left, up, upLeft)
                                        : 0;
    // The difference wraps modulo 256: 5 predicted as 10 is stored as 251, and the decoder's
    // addition wraps back to 5.
    out += static_cast<char>(value - predicted);
  }
  return out;
}

std::string ImageData(const PngShape& shape, const SampleAt& sample) {
  // The distance back to the left neighbour, never below one byte: RGB at 16 bits gives 6, while
  // gray at 1 bit would give 0 and is raised to 1.
  const size_t pixelBytes =
      std::max<size_t>(1, static_cast<size_t>(Channels(shape.colorType) * shape.bitDepth / 8));
  std::string raw;
  // Counts on across the passes, so that the cycle of filters 0 to 4 does not start again with
  // each of them.
  int rows = 0;
  for (const InterlacePass& pass : Passes(shape.interlaced)) {
    // A pass without columns must add nothing, not even filter bytes. In a picture one pixel wide,
    // the pass that starts at x = 4 is such a one.
    if (pass.x >= shape.width) continue;
    // Empty again for each pass, since a pass is filtered as a picture of its own.
    std::string previous;
    for (uint32_t y = pass.y; y < shape.height; y += pass.stepY) {
      const std::string row = PackedRow(shape, sample, y, pass.x, pass.stepX);
      raw += Filtered(row, previous, rows++ % 5, pixelBytes);
      previous = row;
    }
  }
  return Deflated(raw, shape.compressionLevel);
}

std::string JpegSegment(uint8_t marker, std::string_view content) {
  std::string segment("\xff", 1);
  segment += static_cast<char>(marker);
  // The length counts its own two bytes but not the marker: the 65 bytes of a quantisation table
  // give 67. Content may therefore be at most 65,533 bytes.
  PutBigEndian(segment, static_cast<uint32_t>(content.size() + 2), 2);
  return segment.append(content);
}

// One table for every block, of ones, so that any coefficient decodes to itself.
std::string QuantTable() { return JpegSegment(0xdb, std::string(1, '\0') + std::string(64, '\1')); }

// One grey component, sampled 1 x 1, under quantisation table 0.
std::string Frame(uint8_t marker, uint16_t width, uint16_t height) {
  std::string content(1, '\x08');
  // The frame header holds the height before the width, the reverse of the parameters.
  PutBigEndian(content, height, 2);
  PutBigEndian(content, width, 2);
  content.append("\x01\x01\x11\x00", 4);
  return JpegSegment(marker, content);
}

// DC table 0 and AC table 0, each with one code of one bit: a difference of 0, and the end of
// the block.
std::string HuffmanTables() {
  // After the id come sixteen counts, one for each code length from 1 to 16 bits, and then the
  // symbols. Here one code of length 1 stands for symbol 0.
  const auto table = [](char id) {
    std::string content(1, id);
    content += '\1';
    content.append(15, '\0');
    content += '\0';
    return content;
  };
  return JpegSegment(0xc4, table('\x00') + table('\x10'));
}

// Writes the header alone; the caller appends the coded data. The high four bits of approximation
// give the previous bit position and the low four the present one: 0x01 leaves out the lowest bit,
// and 0x10 sends it later.
std::string Scan(uint8_t first, uint8_t last, uint8_t approximation = 0) {
  std::string content("\x01\x01\x00", 3);
  content += static_cast<char>(first);
  content += static_cast<char>(last);
  content += static_cast<char>(approximation);
  return JpegSegment(0xda, content);
}

// Entropy-coded bits, with a zero after every FF byte and ones to fill the last byte.
class BitWriter {
 public:
  void Put(uint32_t bits, int count) {
    for (int i = count - 1; i >= 0; --i) {
      pending = pending << 1 | (bits >> i & 1);
      if (++filled == 8) Flush();
    }
  }
  // Fills up the last byte with ones and moves the bytes out, so a writer serves for one scan.
  std::string Take() {
    while (filled != 0) Put(1, 1);
    return std::move(bytes);
  }

 private:
  void Flush() {
    bytes += static_cast<char>(pending);
    // Without the zero, a decoder would take FF and the byte after it for a marker.
    if (pending == 0xff) bytes += '\0';
    pending = 0;
    filled = 0;
  }

  std::string bytes;
  uint32_t pending = 0;
  int filled = 0;
};

constexpr std::string_view kStart("\xff\xd8", 2), kEnd("\xff\xd9", 2);

}  // namespace

std::span<const InterlacePass> Passes(bool interlaced) {
  static constexpr std::array<InterlacePass, 8> kPasses{{{0, 0, 8, 8},
                                                         {4, 0, 8, 8},
                                                         {0, 4, 4, 8},
                                                         {2, 0, 4, 4},
                                                         {0, 2, 2, 4},
                                                         {1, 0, 2, 2},
                                                         {0, 1, 1, 2},
                                                         {0, 0, 1, 1}}};
  // Both spans view the static table, so they stay valid after the return. Its last entry is the
  // pass over every pixel.
  return interlaced ? std::span(kPasses).first(7) : std::span(kPasses).last(1);
}

std::string Deflated(std::string_view raw, int level) {
  // Room for the worst case; compress2 then sets size to what it wrote, and the string is cut to
  // that.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                level) != Z_OK) {
    throw std::runtime_error("Cannot compress.");
  }
  packed.resize(size);
  return packed;
}

std::string PngChunk(std::string_view type, std::string_view content) {
  std::string chunk;
  PutBigEndian(chunk, static_cast<uint32_t>(content.size()), 4);
  chunk.append(type).append(content);
  // The checksum covers the type and content but not the length, hence the four bytes skipped.
  PutBigEndian(chunk, Crc(std::string_view(chunk).substr(4)), 4);
  return chunk;
}

std::string WithGoodChecksums(std::string png) {
  constexpr size_t kSignature = 8, kFraming = 12;
  for (size_t at = kSignature; png.size() - at >= kFraming;) {
    const uint32_t length = static_cast<uint32_t>(static_cast<uint8_t>(png[at])) << 24 |
                            static_cast<uint8_t>(png[at + 1]) << 16 |
                            static_cast<uint8_t>(png[at + 2]) << 8 |
                            static_cast<uint8_t>(png[at + 3]);
    // A length that runs past the end of the file stops the walk and leaves the rest as it is. The
    // subtraction stays on the right because the loop condition keeps it from going below zero.
    if (length > png.size() - at - kFraming) break;
    std::string crc;
    PutBigEndian(crc, Crc(std::string_view(png).substr(at + 4, 4 + length)), 4);
    // Four bytes replace four, so the offsets of later chunks do not move.
    png.replace(at + 8 + length, 4, crc);
    at += kFraming + length;
  }
  return png;
}

std::string Png(const PngShape& shape, const SampleAt& sample) {
  std::string header;
  PutBigEndian(header, shape.width, 4);
  PutBigEndian(header, shape.height, 4);
  header += static_cast<char>(shape.bitDepth);
  header += static_cast<char>(shape.colorType);
  // The compression and filter methods, both 0. The explicit count is needed because a plain
  // literal would end at its first zero.
  header.append("\0\0", 2);
  header += static_cast<char>(shape.interlaced);

  std::string png("\x89PNG\r\n\x1a\n", 8);
  png += PngChunk("IHDR", header);
  for (const auto& [type, content] : shape.early) png += PngChunk(type, content);
  if (!shape.palette.empty()) {
    png += PngChunk("PLTE",
                    {reinterpret_cast<const char*>(shape.palette.data()), shape.palette.size()});
  }
  if (!shape.transparency.empty()) png += PngChunk("tRNS", shape.transparency);
  for (const auto& [type, content] : shape.middle) png += PngChunk(type, content);
  const std::string data = ImageData(shape, sample);
  // The cuts ignore row boundaries: 70,000 bytes at the default size make chunks of 65,536 and
  // 4,464.
  for (size_t at = 0; at < data.size(); at += shape.dataChunkSize) {
    png += PngChunk("IDAT", std::string_view(data).substr(at, shape.dataChunkSize));
  }
  for (const auto& [type, content] : shape.late) png += PngChunk(type, content);
  return png + PngChunk("IEND", {});
}

std::string DecoyJpeg(uint16_t width, uint16_t height) {
  // A block of the real frame: a difference of 0, the end of the block, and ones to fill the byte.
  const std::string hidden = QuantTable() + Frame(0xc0, width, height) + HuffmanTables() +
                             Scan(0, 63) + "\x3f" + std::string(kEnd);
  // The two bytes after FF 00 give the hidden part's size plus their own, 135 + 2 = 137, so a
  // reader that skips by them lands exactly on the 1 x 1 frame.
  std::string stuffed("\xff\x00", 2);
  PutBigEndian(stuffed, static_cast<uint32_t>(hidden.size() + 2), 2);
  return std::string(kStart) + stuffed + hidden + Frame(0xc0, 1, 1) + HuffmanTables() +
         Scan(0, 63) + "\x3f" + std::string(kEnd);
}

std::string RefiningScanJpeg(uint16_t width, uint16_t height, int scans) {
  // AC table 0 codes the end of one block as 0, and as 1 with fourteen more bits a run of 16384 and
  // more blocks that have nothing more to send.
  std::string acTable("\x10\0\x02", 3);
  acTable.append(14, '\0');
  acTable.append("\x00\xe0", 2);
  std::string dcTable("\x00\x01", 2);
  dcTable.append(15, '\0');
  dcTable += '\0';
  const auto endOfBlocks = [&] {
    constexpr uint32_t kRun = 16384;
    BitWriter bits;
    // Blocks of 8 x 8, with partial ones at the edges counted whole: 4096 x 4096 has 512 x 512 =
    // 262,144.
    uint32_t left = ((width + 7u) / 8) * ((height + 7u) / 8);
    for (; left >= kRun; left -= kRun) bits.Put(1u << 14, 15);
    for (; left > 0; --left) bits.Put(0, 1);
    return bits.Take();
  };
  std::string jpeg = std::string(kStart) + QuantTable() + Frame(0xc2, width, height) +
                     JpegSegment(0xc4, dcTable + acTable) + Scan(0, 0) + '\0' + Scan(1, 63, 0x01) +
                     endOfBlocks();
  // Depends only on the picture's size, so it is built once and repeated.
  const std::string scan = Scan(1, 63, 0x10) + endOfBlocks();
  for (int i = 0; i < scans; ++i) jpeg += scan;
  return jpeg + std::string(kEnd);
}

std::string ManyScanJpeg(uint16_t width, uint16_t height, int scans) {
  std::string jpeg = std::string(kStart) + QuantTable() + Frame(0xc2, width, height) +
                     HuffmanTables() + Scan(0, 0) + '\0';
  // Eleven bytes, ten of header and one of data, so 90,000 scans take 990,000 bytes. The zero byte
  // holds the one-bit codes of eight blocks, and in a larger picture the next marker comes before
  // the blocks are done.
  const std::string scan = Scan(1, 63) + '\0';
  for (int i = 0; i < scans; ++i) jpeg += scan;
  return jpeg + std::string(kEnd);
}

}  // namespace picture_samples
