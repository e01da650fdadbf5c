#pragma once

#include <cstdint>
#include <optional>

// What the engine and its video module share.
namespace engine {

class VideoDecoder {
 public:
  virtual ~VideoDecoder() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Writes the next frame as 0xAARRGGBB and answers for how many seconds it shows. After the last
  // frame comes the first. Nothing when the file yields no frame.
  virtual std::optional<double> NextFrame(uint32_t* pixels) = 0;
};

}  // namespace engine

// Reads that one local file as MP4 and follows no reference in it. Null when it holds no video.
extern "C" engine::VideoDecoder* OpenVideoDecoder(const char* path);
