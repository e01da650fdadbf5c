// A mutator of the picture fuzzer alone, which knows how a PNG is made: it changes the pixels and
// the header beneath the compression and moves whole chunks, and leaves every checksum good. Any
// other input, and half of the PNGs, get libFuzzer's own mutations.

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "picture_samples/picture_samples.h"

// Supplied by libFuzzer. It changes the buffer in place, may grow the content up to maxSize and
// returns the new size, so the buffer must really have that much room.
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
// Inflating a mutated stream stops here, and a new header asks for no more pixels than this.
constexpr size_t kMostRawBytes = 1 << 20;

// The length and checksum are left out on purpose of the structure: Joined has them made anew from
// the content, so an edit cannot leave them stale.
struct Chunk {
  std::string type, content;
};

// The cast to an unsigned byte prevents sign extension, which would turn 0x80 into 0xFFFFFF80 and
// spoil the higher bytes. Four bytes must exist from the given position.
uint32_t BigEndian(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

// Overwrites four bytes that must already exist and never lengthens the string. The value 64
// becomes 0, 0, 0, 64.
void PutBigEndian(std::string& bytes, size_t at, uint32_t value) {
  for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// The whole chunks, up to the first that is not.
std::vector<Chunk> ChunksOf(std::string_view png) {
  std::vector<Chunk> chunks;
  // The input must be at least as long as the signature, or the unsigned subtraction would wrap;
  // the caller has checked that it starts with it. Afterwards the position never passes the end.
  // Checksums are not compared, so a chunk with a bad one is taken too.
  for (size_t at = kSignature.size(); png.size() - at >= 12;) {
    const uint32_t length = BigEndian(png, at);
    // Comparing with the bytes that remain, rather than adding the length to the position, cannot
    // overflow however large the stored length is.
    if (length > png.size() - at - 12) break;
    chunks.push_back({std::string(png.substr(at + 4, 4)), std::string(png.substr(at + 8, length))});
    at += 12 + length;
  }
  return chunks;
}

std::string Inflated(const std::string& packed) {
  std::string raw(kMostRawBytes, '\0');
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return {};
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = reinterpret_cast<Bytef*>(raw.data());
  stream.avail_out = static_cast<uInt>(raw.size());
  // The result is ignored because a damaged, cut or overlong stream is still useful: total_out
  // tells how many bytes came out before it stopped, and those are kept. Empty input gives an
  // empty string.
  inflate(&stream, Z_FINISH);
  raw.resize(stream.total_out);
  inflateEnd(&stream);
  return raw;
}

// The bytes of filtered rows that a header asks for, over all the passes of its interlacing.
size_t RawSize(uint32_t width, uint32_t height, int bitsPerPixel, bool interlaced) {
  size_t total = 0;
  for (const auto& [x, y, stepX, stepY] : picture_samples::Passes(interlaced)) {
    // A small picture has no pixels in some passes. Skipping them leaves out their filter bytes
    // and keeps the subtractions below from wrapping.
    if (x >= width || y >= height) continue;
    // Both divisions round up: width 9 in a pass that starts at column 4 with step 8 gives (9 - 4
    // + 7) / 8 = 1 column.
    const size_t columns = (width - x + stepX - 1) / stepX, rows = (height - y + stepY - 1) / stepY;
    // Each row has one filter byte and then its pixels packed into whole bytes, so 9 pixels of one
    // bit take 1 + 2 = 3 bytes.
    total += rows * (1 + (columns * bitsPerPixel + 7) / 8);
  }
  return total;
}

// A header of another shape, and pixel data of the size it asks for, from the old data.
void Reshape(std::vector<Chunk>& chunks, std::string& raw, std::minstd_rand& random) {
  // The pairs of colour type and bit depth that PNG allows, so a reshaped header stays valid and
  // the decoder goes on to the pixels.
  static constexpr std::array<std::pair<int, int>, 15> kFormats{{{0, 1},
                                                                 {0, 2},
                                                                 {0, 4},
                                                                 {0, 8},
                                                                 {0, 16},
                                                                 {2, 8},
                                                                 {2, 16},
                                                                 {3, 1},
                                                                 {3, 2},
                                                                 {3, 4},
                                                                 {3, 8},
                                                                 {4, 8},
                                                                 {4, 16},
                                                                 {6, 8},
                                                                 {6, 16}}};
  // Indexed by colour type. The zeros stand at 1 and 5, which are not colour types and do not
  // occur in kFormats.
  static constexpr std::array<int, 7> kChannels{1, 0, 3, 1, 2, 0, 4};
  // Without a proper header in front nothing is changed, and the caller packs the old pixel data
  // again as it was.
  if (chunks.empty() || chunks[0].type != "IHDR" || chunks[0].content.size() != 13) return;
  std::string& header = chunks[0].content;
  const auto [type, depth] = kFormats[random() % kFormats.size()];
  const uint32_t width = 1 + random() % 64, height = 1 + random() % 64;
  const bool interlaced = random() % 2 != 0;
  PutBigEndian(header, 0, width);
  PutBigEndian(header, 4, height);
  header[8] = static_cast<char>(depth);
  header[9] = static_cast<char>(type);
  header[12] = static_cast<char>(interlaced);
  // An RGB picture of depth 8, 10 x 5 and not interlaced, needs 5 * (1 + 30) = 155 bytes. The
  // largest, 64 x 64 with four 16-bit channels, stays far below kMostRawBytes.
  const size_t size = RawSize(width, height, kChannels[type] * depth, interlaced);
  const size_t old = raw.size();
  raw.resize(size);
  for (size_t i = old; i < size; ++i) raw[i] = static_cast<char>(random());
}

// The chunks with new pixel data, split at random into one or more chunks.
std::vector<Chunk> WithData(const std::vector<Chunk>& chunks, const std::string& packed,
                            std::minstd_rand& random) {
  std::vector<Chunk> out;
  bool placed = false;
  for (const Chunk& chunk : chunks) {
    if (chunk.type != "IDAT") {
      out.push_back(chunk);
      continue;
    }
    // All the data goes where the first data chunk stood, and the later ones are dropped. If there
    // was no data chunk, none is added.
    if (std::exchange(placed, true)) continue;
    // At least 1, or the loop would not advance, and possibly longer than the data, which then
    // stays in one chunk. The added 1 also avoids a division by zero when there is no data. A
    // piece of 40 splits 100 bytes into 40, 40 and 20.
    const size_t piece = 1 + random() % (packed.size() + 1);
    for (size_t at = 0; at < packed.size(); at += piece)
      out.push_back({"IDAT", packed.substr(at, piece)});
  }
  return out;
}

std::string Joined(const std::vector<Chunk>& chunks) {
  std::string png(kSignature);
  for (const Chunk& chunk : chunks) png += picture_samples::PngChunk(chunk.type, chunk.content);
  return png;
}

// Works on copies and returns an empty string when there is no whole chunk or the result exceeds
// maxSize. The caller takes that as a sign to let libFuzzer mutate the untouched input.
std::string Mutated(std::string_view input, size_t maxSize, std::minstd_rand& random) {
  std::vector<Chunk> chunks = ChunksOf(input);
  if (chunks.empty()) return {};
  std::string packed;
  for (const Chunk& chunk : chunks) {
    // The data chunks hold one compressed stream cut at arbitrary places, so they must be joined
    // before inflating.
    if (chunk.type == "IDAT") packed += chunk.content;
  }
  switch (random() % 4) {
    case 0:
    case 1: {
      std::string raw = Inflated(packed);
      if (random() % 2 == 0) {
        Reshape(chunks, raw, random);
      } else if (!raw.empty()) {
        const size_t size = raw.size();
        // Makes room for growth, 100 bytes becoming 216, and then cuts the string to the size
        // returned. Inflated stops at the same cap, so this never shortens the data before the
        // mutation.
        raw.resize(std::min(kMostRawBytes, size * 2 + 16));
        raw.resize(LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(raw.data()), size, raw.size()));
      }
      chunks =
          WithData(chunks, picture_samples::Deflated(raw, static_cast<int>(random() % 10)), random);
      break;
    }
    case 2: {
      // A chunk moved, copied or dropped.
      const size_t from = random() % chunks.size(), to = random() % chunks.size();
      // Copied before the erase, which would destroy the original. Erasing and inserting are
      // decided separately: both make a move, insertion alone a copy, erasure alone a loss, and
      // neither leaves the order as it was.
      const Chunk moved = chunks[from];
      if (random() % 3 != 0) chunks.erase(chunks.begin() + static_cast<ptrdiff_t>(from));
      if (random() % 3 != 0)
        chunks.insert(chunks.begin() + static_cast<ptrdiff_t>(std::min(to, chunks.size())), moved);
      break;
    }
    default: {
      // This may hit the header, the palette or compressed data alike. The added 16 gives even an
      // empty chunk room to grow.
      std::string& content = chunks[random() % chunks.size()].content;
      const size_t size = content.size();
      content.resize(size * 2 + 16);
      content.resize(
          LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(content.data()), size, content.size()));
    }
  }
  std::string png = Joined(chunks);
  return png.size() <= maxSize ? png : std::string();
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
  // Seeding from the argument makes the mutator's own choices repeat for the same seed.
  std::minstd_rand random(seed);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.starts_with(kSignature) && random() % 2 == 0) {
    const std::string png = Mutated(input, maxSize, random);
    if (!png.empty()) {
      // The buffer has room for maxSize bytes, and Mutated has already refused anything longer.
      std::memcpy(data, png.data(), png.size());
      return png.size();
    }
  }
  return LLVMFuzzerMutate(data, size, maxSize);
}
