// Writes the seeds of the picture fuzz target: PNGs of every colour type and depth, interlaced or
// not, with palettes, transparency and chunks in odd places, and JPEGs of every sampling, coding
// and colour space, progressive ones among them, beside the hostile shapes that the decoders
// refuse.
//
//   make_picture_seeds FOLDER

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

// After the headers that declare size_t and FILE, which it uses.
#include <jpeglib.h>

#include "picture_samples/picture_samples.h"

namespace {

using picture_samples::PngShape;

// Unsigned arithmetic wraps, so any coordinates give a defined value and each run paints the same
// picture. The product is taken before the shift, which leaves at most 25 bits, and callers keep
// the low ones they need: Pattern(1, 0, 0) is 29100333, whose low byte is 45.
uint32_t Pattern(uint32_t x, uint32_t y, int channel) {
  return (x * 37 + y * 91 + static_cast<uint32_t>(channel) * 53) * 2654435761u >> 7;
}

// The defaults alone describe a 16 x 16 YCbCr picture in baseline Huffman coding with chroma
// halved both ways. Designated initialisers must name the fields in the order they are declared
// here, so moving a field breaks the calls in main.
struct JpegShape {
  int width = 16, height = 16;
  // The colour space stored in the file, which can differ from the one the samples are handed over
  // in.
  J_COLOR_SPACE colorSpace = JCS_YCbCr;
  // Of the first component, the others being sampled 1 x 1.
  int hSampling = 2, vSampling = 2;
  bool progressive = false, arithmetic = false, optimized = false;
  // Counted in libjpeg's MCUs, not in 8 x 8 blocks: with 2 x 2 sampling one of them covers 16 x 16
  // pixels. Zero writes no restart markers.
  int restartBlocks = 0;
  int quality = 75;
};

// Compresses a generated picture into memory and returns the whole file. The standard error
// manager prints a message and exits the process on a fatal error, so a shape that libjpeg rejects
// ends the program here and no error has to be passed back.
std::string Jpeg(const JpegShape& shape) {
  jpeg_compress_struct encoder{};
  jpeg_error_mgr errors{};
  encoder.err = jpeg_std_error(&errors);
  jpeg_create_compress(&encoder);
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  // Starting from a null pointer and a size of zero makes libjpeg allocate the buffer itself and
  // grow it as needed. It keeps the addresses of both variables, so they must live until the
  // compression has finished.
  jpeg_mem_dest(&encoder, &bytes, &size);
  encoder.image_width = static_cast<JDIMENSION>(shape.width);
  encoder.image_height = static_cast<JDIMENSION>(shape.height);
  // The samples are handed over as gray, RGB or CMYK, and libjpeg converts them where the file's
  // space differs: RGB to YCbCr, CMYK to YCCK.
  const bool inks = shape.colorSpace == JCS_CMYK || shape.colorSpace == JCS_YCCK;
  const bool gray = shape.colorSpace == JCS_GRAYSCALE;
  encoder.input_components = gray ? 1 : inks ? 4 : 3;
  encoder.in_color_space = gray ? JCS_GRAYSCALE : inks ? JCS_CMYK : JCS_RGB;
  // The order matters. The defaults depend on in_color_space and reset the other parameters, and
  // jpeg_set_colorspace then sets the number of components and their sampling factors. Sampling,
  // coding and restarts set any earlier would be overwritten.
  jpeg_set_defaults(&encoder);
  jpeg_set_colorspace(&encoder, shape.colorSpace);
  jpeg_set_quality(&encoder, shape.quality, TRUE);
  // With 2 x 2 here and 1 x 1 for the rest, each other component has half the width and half the
  // height. In YCCK this holds for the K component too.
  encoder.comp_info[0].h_samp_factor = shape.hSampling;
  encoder.comp_info[0].v_samp_factor = shape.vSampling;
  for (int i = 1; i < encoder.num_components; ++i) {
    encoder.comp_info[i].h_samp_factor = encoder.comp_info[i].v_samp_factor = 1;
  }
  encoder.arith_code = shape.arithmetic;
  encoder.optimize_coding = shape.optimized;
  // A positive value here would make libjpeg compute restart_interval from rows and replace the
  // one set below.
  encoder.restart_in_rows = 0;
  encoder.restart_interval = static_cast<unsigned>(shape.restartBlocks);
  // The scan script depends on the number of components and the colour space, so it can be made
  // only once both are settled, and it must be in place before compression starts.
  if (shape.progressive) jpeg_simple_progression(&encoder);
  jpeg_start_compress(&encoder, TRUE);
  const char comment[] = "seed";
  // Extra markers are accepted only after jpeg_start_compress and before the first row. The five
  // bytes written include the string's closing zero.
  jpeg_write_marker(&encoder, JPEG_COM, reinterpret_cast<const JOCTET*>(comment), sizeof comment);
  std::vector<JSAMPLE> row(static_cast<size_t>(shape.width) * encoder.input_components);
  while (encoder.next_scanline < encoder.image_height) {
    for (size_t i = 0; i < row.size(); ++i) {
      // The samples are interleaved: with three components, i = 7 is channel 1 of pixel 2.
      const auto x = static_cast<uint32_t>(i) / static_cast<uint32_t>(encoder.input_components);
      row[i] = static_cast<JSAMPLE>(
          Pattern(x, encoder.next_scanline, static_cast<int>(i) % encoder.input_components) >> 3);
    }
    JSAMPROW rows[] = {row.data()};
    // Each call advances next_scanline by the row it takes, which is what ends the loop.
    jpeg_write_scanlines(&encoder, rows, 1);
  }
  // The final pointer and size are stored only when compression finishes, so the bytes must not be
  // read before this call.
  jpeg_finish_compress(&encoder);
  std::string file(reinterpret_cast<const char*>(bytes), size);
  jpeg_destroy_compress(&encoder);
  // Destroying the encoder does not release the buffer made for the memory destination. It belongs
  // to the caller, and the string already holds a copy.
  std::free(bytes);
  return file;
}

// Takes the shape by value so that a missing palette can be filled in without touching the
// caller's. The palette gets one RGB triple for each index the depth can express: depth 1 gives 2
// entries in 6 bytes, depth 8 gives 256 in 768. A palette that is already set stays as it is.
std::string Png(PngShape shape) {
  if (shape.colorType == PngShape::Palette && shape.palette.empty()) {
    for (int entry = 0; entry < 1 << shape.bitDepth; ++entry) {
      for (int channel = 0; channel < 3; ++channel) {
        shape.palette.push_back(static_cast<uint8_t>(Pattern(entry, 0, channel)));
      }
    }
  }
  return picture_samples::Png(shape, Pattern);
}

// A chunk put in before the nth chunk, counted after the signature.
std::string WithChunkAt(const std::string& png, int nth, const std::string& chunk) {
  size_t at = 8;
  for (int i = 0; i < nth; ++i) {
    // Twelve bytes are the length, type and checksum around the content. Only the low two bytes of
    // the length are read, so each chunk passed over must hold less than 65536 bytes. A 13-byte
    // header moves the position from 8 to 33.
    at += 12 + (static_cast<uint8_t>(png[at + 2]) << 8 | static_cast<uint8_t>(png[at + 3]));
  }
  return png.substr(0, at) + chunk + png.substr(at);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fmt::print(stderr, "Usage: make_picture_seeds FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  // The stream is a temporary, closed at the end of the statement, so each file is complete before
  // the next begins. A file of the same name is replaced.
  const auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
  };
  // The explicit lengths keep the zero bytes, at which a plain literal would end. A key holds 16
  // bits for each channel whatever the depth: gray 5 here, and red 1, green 2, blue 3.
  const std::string grayKey("\0\5", 2), rgbKey("\0\1\0\2\0\3", 6);

  // Nine pixels of one bit need two bytes, so a full row ends in seven padding bits. At 9 x 7 each
  // of the seven interlacing passes still has at least one pixel.
  write("png_gray1_interlaced", Png({.width = 9,
                                     .height = 7,
                                     .colorType = PngShape::Gray,
                                     .bitDepth = 1,
                                     .interlaced = true}));
  write("png_gray2", Png({.width = 5, .height = 5, .colorType = PngShape::Gray, .bitDepth = 2}));
  write("png_gray4_key", Png({.width = 6,
                              .height = 3,
                              .colorType = PngShape::Gray,
                              .bitDepth = 4,
                              .transparency = grayKey}));
  write("png_gray16_interlaced_key", Png({.width = 10,
                                          .height = 9,
                                          .colorType = PngShape::Gray,
                                          .bitDepth = 16,
                                          .interlaced = true,
                                          .transparency = grayKey}));
  write("png_gray_alpha8", Png({.width = 4, .height = 4, .colorType = PngShape::GrayAlpha}));
  write("png_gray_alpha16_interlaced", Png({.width = 7,
                                            .height = 6,
                                            .colorType = PngShape::GrayAlpha,
                                            .bitDepth = 16,
                                            .interlaced = true}));
  write("png_rgb8_key_small_chunks", Png({.width = 8,
                                          .height = 5,
                                          .colorType = PngShape::Rgb,
                                          .transparency = rgbKey,
                                          .dataChunkSize = 7}));
  write("png_rgb16", Png({.width = 5, .height = 4, .colorType = PngShape::Rgb, .bitDepth = 16}));
  write("png_rgba16_interlaced", Png({.width = 9,
                                      .height = 9,
                                      .colorType = PngShape::Rgba,
                                      .bitDepth = 16,
                                      .interlaced = true}));
  // One alpha value for two palette entries: the first gets 64, and the second, having none, is
  // opaque.
  write("png_palette1_alpha", Png({.width = 12,
                                   .height = 4,
                                   .colorType = PngShape::Palette,
                                   .bitDepth = 1,
                                   .transparency = "\x40"}));
  // Four alpha values for sixteen entries, from fully clear to fully opaque. The remaining twelve
  // count as opaque.
  write("png_palette4_interlaced_alpha", Png({.width = 11,
                                              .height = 10,
                                              .colorType = PngShape::Palette,
                                              .bitDepth = 4,
                                              .interlaced = true,
                                              .transparency = std::string("\0\x80\xff\x10", 4)}));
  // The transparency before the palette that it belongs to, and notes after it.
  write("png_palette8_odd_order",
        Png({.width = 6,
             .height = 6,
             .colorType = PngShape::Palette,
             .bitDepth = 8,
             .early = {{"tRNS", std::string("\x10\x20\0", 3)}},
             .middle = {{"gAMA", std::string("\0\0\xb1\x8f", 4)}, {"sRGB", std::string(1, '\0')}},
             .late = {{"tEXt", std::string("Comment\0late", 12)}}}));
  write("png_rgba_stored", Png({.width = 16, .height = 16, .compressionLevel = 0}));
  write("png_rgba_private_chunks",
        Png({.width = 3,
             .height = 3,
             .dataChunkSize = 5,
             .early = {{"prVt", "x"}, {"pHYs", std::string("\0\0\x0b\x13\0\0\x0b\x13\1", 9)}}}));
  // An empty data chunk and a note among the data chunks, and bytes after the end.
  const std::string split =
      Png({.width = 4, .height = 4, .colorType = PngShape::Rgb, .dataChunkSize = 9});
  // The inner call runs first and puts the empty chunk behind the header and the first data chunk.
  // That chunk then counts as well, so place 3 lies right behind it, and the note separates data
  // chunks that PNG requires to be consecutive.
  write("png_rgb_chunks_among_data",
        WithChunkAt(WithChunkAt(split, 2, picture_samples::PngChunk("IDAT", "")), 3,
                    picture_samples::PngChunk("tIME", std::string("\7\xea\1\1\0\0\0", 7))) +
            "after the end");

  write("jpeg_420", Jpeg({}));
  // Without subsampling an MCU is 8 x 8 pixels, so the 24 x 8 picture has three, with a restart
  // marker between neighbours.
  write("jpeg_444_restarts_optimized", Jpeg({.width = 24,
                                             .height = 8,
                                             .hSampling = 1,
                                             .vSampling = 1,
                                             .optimized = true,
                                             .restartBlocks = 1}));
  // An MCU covers 16 x 8 pixels here, so 13 x 9 takes one across and two down, both partly filled
  // with padding.
  write("jpeg_422_odd_size", Jpeg({.width = 13, .height = 9, .hSampling = 2, .vSampling = 1}));
  // The width of 24 is one and a half MCUs of 16, so the right one is only half covered by the
  // picture.
  write("jpeg_progressive_420", Jpeg({.width = 24, .height = 16, .progressive = true}));
  write("jpeg_progressive_gray", Jpeg({.width = 16,
                                       .height = 8,
                                       .colorSpace = JCS_GRAYSCALE,
                                       .hSampling = 1,
                                       .vSampling = 1,
                                       .progressive = true}));
  write("jpeg_arithmetic_progressive",
        Jpeg({.width = 16, .height = 16, .progressive = true, .arithmetic = true}));
  write("jpeg_rgb",
        Jpeg({.width = 8, .height = 8, .colorSpace = JCS_RGB, .hSampling = 1, .vSampling = 1}));
  write("jpeg_cmyk",
        Jpeg({.width = 8, .height = 8, .colorSpace = JCS_CMYK, .hSampling = 1, .vSampling = 1}));
  // At 2 x 2 sampling an MCU is 16 rows high, twice the height of this picture.
  write("jpeg_ycck_progressive",
        Jpeg({.width = 16, .height = 8, .colorSpace = JCS_YCCK, .progressive = true}));
  write("jpeg_decoy_frame", picture_samples::DecoyJpeg(16, 16));
  write("jpeg_scans_within_limit", picture_samples::ManyScanJpeg(16, 8, 40));
  // A first scan and 99 more, as many as a picture may have, and then one scan too many.
  write("jpeg_scans_at_limit", picture_samples::ManyScanJpeg(8, 8, 99));
  write("jpeg_scans_over_limit", picture_samples::ManyScanJpeg(8, 8, 100));
  write("jpeg_refining_scans", picture_samples::RefiningScanJpeg(16, 16, 30));
}
