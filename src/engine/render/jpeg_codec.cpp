// JPEG through libjpeg, whose errors return through setjmp: no function that sets a jump point, or
// that libjpeg may jump over, holds an object with a destructor.

#include <csetjmp>
#include <cstdio>
#include <vector>

// After the headers that declare size_t and FILE, which it uses.
#include <jerror.h>
#include <jpeglib.h>

#include "engine/render/picture_codecs.h"

namespace engine::PictureCodecs {
namespace {

// The coefficients of the largest picture, all of whose scans are kept until the last one has
// come, with room to spare for four components.
constexpr long kMostMemory = 256L << 20;

struct Errors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  bool cutShort;
};

Errors& ErrorsOf(j_common_ptr decoder) { return *reinterpret_cast<Errors*>(decoder->err); }

[[noreturn]] void Fail(j_common_ptr decoder) { std::longjmp(ErrorsOf(decoder).jump, 1); }

// Damaged data within the file is decoded as well as it can be, as a browser does; only a file
// that ends early is refused.
void Note(j_common_ptr decoder, int level) {
  if (level < 0 && decoder->err->msg_code == JWRN_JPEG_EOF) ErrorsOf(decoder).cutShort = true;
}

void Quiet(j_common_ptr) {}

struct Progress {
  jpeg_progress_mgr manager;
  int scan;
  uint64_t blocks;
};

// Called before each row of blocks, after a scan's header has been read and before its data.
void CountScans(j_common_ptr common) {
  const auto* decoder = reinterpret_cast<j_decompress_ptr>(common);
  auto& progress = *reinterpret_cast<Progress*>(decoder->progress);
  if (decoder->input_scan_number == progress.scan) return;
  progress.scan = decoder->input_scan_number;
  for (int i = 0; i < decoder->comps_in_scan; ++i) {
    const jpeg_component_info& component = *decoder->cur_comp_info[i];
    progress.blocks += uint64_t{component.width_in_blocks} * component.height_in_blocks;
  }
  if (progress.scan > kMostScans || progress.blocks > kMostScannedBlocks) Fail(common);
}

// Adobe's files store the inks inverted, others as they are.
uint32_t FromInks(const JSAMPLE* inks, bool inverted) {
  const auto light = [&](int at) { return inverted ? inks[at] : 255 - inks[at]; };
  const auto channel = [&](int at) { return static_cast<uint32_t>(light(at) * light(3) / 255); };
  return Pack({static_cast<uint8_t>(channel(0)), static_cast<uint8_t>(channel(1)),
               static_cast<uint8_t>(channel(2)), 255});
}

class Decoder {
 public:
  explicit Decoder(Header& header) : header(header) {
    decoder.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = Fail;
    errors.manager.emit_message = Note;
    errors.manager.output_message = Quiet;
    errors.cutShort = false;
    progress.manager.progress_monitor = CountScans;
  }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;
  ~Decoder() {
    if (created) jpeg_destroy_decompress(&decoder);
  }

  // Reads the header, refuses a picture larger than a texture may be, and then takes in all the
  // scans of a progressive file. False for a file that is not a picture.
  bool Start(std::string_view bytes) {
    if (setjmp(errors.jump)) return false;
    return StartSteps(bytes);
  }

  int width() const { return static_cast<int>(decoder.output_width); }
  int height() const { return static_cast<int>(decoder.output_height); }

  // Takes a row of four samples for each pixel, for a file in inks.
  bool ReadPixels(Texture& picture, std::vector<JSAMPLE>& inkRow) {
    if (setjmp(errors.jump)) return false;
    ReadPixelSteps(picture, inkRow);
    return !errors.cutShort;
  }

 private:
  bool StartSteps(std::string_view bytes) {
    jpeg_create_decompress(&decoder);
    created = true;
    decoder.mem->max_memory_to_use = kMostMemory;
    decoder.progress = &progress.manager;
    jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&decoder, TRUE) != JPEG_HEADER_OK) return false;
    header = {.format = Header::Format::Jpeg,
              .width = decoder.image_width,
              .height = decoder.image_height,
              .progressive = decoder.progressive_mode != 0,
              .arithmetic = decoder.arith_code != 0,
              .colorSpace = decoder.jpeg_color_space};
    if (!FitsTexture(decoder.image_width, decoder.image_height)) return false;
    switch (decoder.jpeg_color_space) {
      case JCS_GRAYSCALE:
      case JCS_RGB:
      case JCS_YCbCr: decoder.out_color_space = kBgraInMemory ? JCS_EXT_BGRA : JCS_EXT_ARGB; break;
      case JCS_CMYK:
      case JCS_YCCK: decoder.out_color_space = JCS_CMYK; break;
      default: return false;
    }
    jpeg_start_decompress(&decoder);
    return decoder.output_components == 4 &&
           FitsTexture(decoder.output_width, decoder.output_height);
  }

  void ReadPixelSteps(Texture& picture, std::vector<JSAMPLE>& inkRow) {
    const bool inks = decoder.out_color_space == JCS_CMYK;
    while (decoder.output_scanline < decoder.output_height) {
      const int y = static_cast<int>(decoder.output_scanline);
      uint32_t* pixels = picture.Row(y);
      JSAMPROW row = inks ? inkRow.data() : reinterpret_cast<JSAMPROW>(pixels);
      if (jpeg_read_scanlines(&decoder, &row, 1) != 1)
        Fail(reinterpret_cast<j_common_ptr>(&decoder));
      if (!inks) continue;
      for (int x = 0; x < picture.width(); ++x) {
        pixels[x] = FromInks(row + 4 * x, decoder.saw_Adobe_marker);
      }
    }
    jpeg_finish_decompress(&decoder);
  }

  Header& header;
  jpeg_decompress_struct decoder{};
  Errors errors{};
  Progress progress{};
  bool created = false;
};

}  // namespace

std::optional<Texture> DecodeJpeg(std::string_view bytes, Header* header) {
  Header unread;
  Decoder decoder(header ? *header : unread);
  if (!decoder.Start(bytes)) return {};
  Texture picture(decoder.width(), decoder.height());
  std::vector<JSAMPLE> inkRow(static_cast<size_t>(picture.width()) * 4);
  if (!decoder.ReadPixels(picture, inkRow)) return {};
  return picture;
}

}  // namespace engine::PictureCodecs
