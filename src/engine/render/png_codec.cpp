// PNG through libpng, whose errors return through setjmp: no function that sets a jump point, or
// that libpng may jump over, holds an object with a destructor.

#include <png.h>

#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

#include "engine/render/picture_codecs.h"

namespace engine::PictureCodecs {
namespace {

// The chunks that a texture has no use for. They are read as unknown ones and dropped unread, so
// that no text, colour profile or suggested palette is inflated or kept: a picture costs what its
// pixels do. Colour and gamma notes would change nothing either way, as no transform asks for them.
constexpr png_byte kIgnoredChunks[] =
    "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
    "sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";
constexpr int kChunkNameSize = 5;

// The most that libpng may set aside for one chunk, far above a palette and far below what a
// damaged length could ask for.
constexpr png_alloc_size_t kLargestChunk = 1 << 20;

[[noreturn]] void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void Ignore(png_structp, png_const_charp) {}

struct Source {
  const char* data;
  size_t size;
  size_t at;
};

void ReadFrom(png_structp png, png_bytep into, size_t count) {
  auto& source = *static_cast<Source*>(png_get_io_ptr(png));
  if (count > source.size - source.at) png_error(png, "The file is cut short.");
  std::memcpy(into, source.data + source.at, count);
  source.at += count;
}

void WriteTo(png_structp png, png_bytep data, size_t count) {
  bool written = true;
  try {
    static_cast<std::string*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), count);
  } catch (const std::bad_alloc&) {
    written = false;
  }
  if (!written) png_error(png, "Out of memory.");
}

void Flush(png_structp) {}

struct Size {
  png_uint_32 width = 0, height = 0;
};

class Reader {
 public:
  Reader(std::string_view bytes, Header& header)
      : source{bytes.data(), bytes.size(), 0}, header(header) {
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore);
    if (png) info = png_create_info_struct(png);
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  ~Reader() { png_destroy_read_struct(&png, &info, nullptr); }

  // The size as the decoder reads it, with every transform to 8-bit BGRA in place; false for a
  // picture that is not one or that is larger than a texture may be.
  bool ReadHeader(Size& size) {
    if (!info) return false;
    if (setjmp(png_jmpbuf(png))) return false;
    return ReadHeaderSteps(size);
  }

  // Up to the end of the file, which must be there.
  bool ReadPixels(png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
  }

 private:
  bool ReadHeaderSteps(Size& size) {
    png_set_read_fn(png, &source, ReadFrom);
    png_set_user_limits(png, kMostPixels, kMostPixels);
    png_set_chunk_malloc_max(png, kLargestChunk);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kIgnoredChunks,
                                sizeof kIgnoredChunks / kChunkNameSize);
    png_read_info(png, info);
    size = {png_get_image_width(png, info), png_get_image_height(png, info)};
    const int depth = png_get_bit_depth(png, info);
    const int type = png_get_color_type(png, info);
    header = {.format = Header::Format::Png,
              .width = size.width,
              .height = size.height,
              .colorType = type,
              .bitDepth = depth,
              .interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE};
    if (!FitsTexture(size.width, size.height)) return false;

    const bool keyed = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // Dropping the low byte, rather than rounding, keeps the colours that the game has always
    // shown for 16-bit pictures.
    if (depth == 16) png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (keyed) png_set_tRNS_to_alpha(png);
    if ((type & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    if ((type & PNG_COLOR_MASK_ALPHA) == 0 && !keyed) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    kBgraInMemory ? png_set_bgr(png) : png_set_swap_alpha(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == size_t{size.width} * 4;
  }

  Source source;
  Header& header;
  png_structp png = nullptr;
  png_infop info = nullptr;
};

class Writer {
 public:
  Writer() {
    png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore);
    if (png) info = png_create_info_struct(png);
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  ~Writer() { png_destroy_write_struct(&png, &info); }

  bool Write(const Texture& picture, std::string& bytes) {
    if (!info) return false;
    if (setjmp(png_jmpbuf(png))) return false;
    WriteSteps(picture, bytes);
    return true;
  }

 private:
  void WriteSteps(const Texture& picture, std::string& bytes) {
    png_set_write_fn(png, &bytes, WriteTo, Flush);
    png_set_IHDR(png, info, picture.width(), picture.height(), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    kBgraInMemory ? png_set_bgr(png) : png_set_swap_alpha(png);
    for (int y = 0; y < picture.height(); ++y) {
      png_write_row(png, reinterpret_cast<png_const_bytep>(picture.Row(y)));
    }
    png_write_end(png, nullptr);
  }

  png_structp png = nullptr;
  png_infop info = nullptr;
};

}  // namespace

std::optional<Texture> DecodePng(std::string_view bytes, Header* header) {
  Header unread;
  Reader reader(bytes, header ? *header : unread);
  Size size;
  if (!reader.ReadHeader(size)) return {};
  Texture picture(static_cast<int>(size.width), static_cast<int>(size.height));
  std::vector<png_bytep> rows(size.height);
  for (png_uint_32 y = 0; y < size.height; ++y) {
    rows[y] = reinterpret_cast<png_bytep>(picture.Row(static_cast<int>(y)));
  }
  if (!reader.ReadPixels(rows.data())) return {};
  return picture;
}

std::string EncodePng(const Texture& picture) {
  std::string bytes;
  if (!Writer().Write(picture, bytes)) {
    throw std::runtime_error("Cannot encode a picture of " + std::to_string(picture.width()) +
                             " x " + std::to_string(picture.height()) + " pixels.");
  }
  return bytes;
}

}  // namespace engine::PictureCodecs
