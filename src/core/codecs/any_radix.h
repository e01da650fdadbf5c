#pragma once

#include "core/codecs/base.h"

namespace Jorvu::BaseEncoding {

// A codec for an alphabet of any length: it cuts the bits into blocks of the size that wastes
// least, and writes each block as a number, its least significant digit first unless ReverseOrder
// is set. An alphabet that would put more than a byte into a character is refused, because the
// text's length could then no longer tell the data's.
class BlockCodec : public Base {
 public:
  // With MaxCompression all the data is one number, and changing its radix takes time in proportion
  // to the square of its length (a second for 8 KB), so that Encode refuses more bytes than this,
  // and Decode a text longer than their encoding.
  static constexpr size_t kMostCompressedBytes = 1024;

  std::string Encode(std::span<const uint8_t> data) const override;
  Bytes Decode(std::string_view text) const override;

  int BlockMaxBitsCount() const { return blockMaxBitsCount; }
  bool ReverseOrder() const { return reverseOrder; }
  bool MaxCompression() const { return maxCompression; }

 protected:
  BlockCodec(std::string_view alphabet, int blockMaxBitsCount, TextEncoding encoding,
             bool reverseOrder, bool parallel, bool maxCompression);

 private:
  struct Layout;

  Layout LayoutFor(size_t bytes) const;
  size_t BytesIn(size_t chars) const;

  int blockMaxBitsCount;
  bool reverseOrder;
  bool maxCompression;
  size_t mostCompressedChars = 0;
};

// Blocks of at most 64 bits.
class BaseN : public BlockCodec {
 public:
  explicit BaseN(std::string_view alphabet, int blockMaxBitsCount = 32, TextEncoding encoding = {},
                 bool reverseOrder = false, bool parallel = false);
};

// Blocks of any size. With maxCompression all the data is one block, which gives the shortest text,
// for at most kMostCompressedBytes.
class BaseBigN : public BlockCodec {
 public:
  explicit BaseBigN(std::string_view alphabet, int blockMaxBitsCount = 64,
                    TextEncoding encoding = {}, bool reverseOrder = false, bool parallel = false,
                    bool maxCompression = false)
      : BlockCodec(alphabet, blockMaxBitsCount, encoding, reverseOrder, parallel, maxCompression) {}
};

}  // namespace Jorvu::BaseEncoding
