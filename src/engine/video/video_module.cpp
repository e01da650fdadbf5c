extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <memory>
#include <string>

#include "engine/video/video_decoder.h"

namespace engine {
namespace {

// Bounds each side of the picture and, squared, the pixels the decoder may allocate for.
constexpr int kLargestSide = 2048;

// Open must succeed before anything else is called. NextFrame then has Decode fill `frame`, scales
// that into `converted` and copies the rows out to the caller, whose buffer must hold width() *
// height() pixels.
class Mp4Decoder : public VideoDecoder {
 public:
  Mp4Decoder() = default;
  Mp4Decoder(const Mp4Decoder&) = delete;
  Mp4Decoder& operator=(const Mp4Decoder&) = delete;

  // These calls accept null, so an object whose Open stopped halfway can be destroyed too. The
  // file needs its own close, after the container's, because closing a container leaves a
  // caller-supplied pb open.
  ~Mp4Decoder() override {
    sws_freeContext(converter);
    av_frame_free(&converted);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&container);
    avio_closep(&file);
  }

  bool Open(const std::string& path) {
    // The prefix fixes the protocol, so a path with a colon in it is not taken for another kind of
    // URL.
    if (avio_open(&file, ("file:" + path).c_str(), AVIO_FLAG_READ) < 0) return false;
    container = avformat_alloc_context();
    container->pb = file;
    // Refuses whatever further file the demuxer asks for while it reads this one.
    container->io_open = [](AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
      return AVERROR(EPERM);
    };
    // On failure this call frees the container and nulls the pointer, so the destructor does not
    // free it twice.
    if (avformat_open_input(&container, "", av_find_input_format("mp4"), nullptr) < 0) return false;

    const AVCodec* codec = nullptr;
    streamIndex = av_find_best_stream(container, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (streamIndex < 0) return false;
    const AVCodecParameters* parameters = container->streams[streamIndex]->codecpar;
    if (std::min(parameters->width, parameters->height) < 1 ||
        std::max(parameters->width, parameters->height) > kLargestSide) {
      return false;
    }
    converted->format = AV_PIX_FMT_RGB32;
    converted->width = parameters->width;
    converted->height = parameters->height;
    decoder = avcodec_alloc_context3(codec);
    // The stream can announce another size than the container's parameters, which the check above
    // does not see.
    decoder->max_pixels = int64_t{kLargestSide} * kLargestSide;
    return av_frame_get_buffer(converted, 0) >= 0 &&
           avcodec_parameters_to_context(decoder, parameters) >= 0 &&
           avcodec_open2(decoder, codec, nullptr) >= 0;
  }

  int width() const override { return converted->width; }
  int height() const override { return converted->height; }

  std::optional<double> NextFrame(uint32_t* pixels) override {
    // At the end, or at damage, playback starts over. A drained decoder takes no packets until it
    // is flushed, and a second failure in a row means there is no frame to give.
    if (!Decode()) {
      av_seek_frame(container, streamIndex, 0, AVSEEK_FLAG_BACKWARD);
      avcodec_flush_buffers(decoder);
      if (!Decode()) return {};
    }
    // Size and format come from the frame itself, since they may change midway; the cached
    // converter is rebuilt only then, and the output size stays the same.
    converter = sws_getCachedContext(converter, frame->width, frame->height,
                                     static_cast<AVPixelFormat>(frame->format), width(), height(),
                                     AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!converter) return {};
    sws_scale(converter, frame->data, frame->linesize, 0, frame->height, converted->data,
              converted->linesize);
    for (ptrdiff_t y = 0; y < height(); ++y) {
      // The line size is in bytes and may include padding, while the caller's rows lie close
      // together, so rows are copied one by one.
      const uint8_t* row = converted->data[0] + y * converted->linesize[0];
      std::copy_n(reinterpret_cast<const uint32_t*>(row), width(), pixels + y * width());
    }
    constexpr double kShortestFrame = 1.0 / 60;
    const double unit = av_q2d(container->streams[streamIndex]->time_base);
    // A duration of 512 at a time base of 1/12800 gives 0.04 seconds; a missing duration of 0
    // gives 1/60.
    return std::max(kShortestFrame, static_cast<double>(frame->pkt_duration) * unit);
  }

 private:
  // False at the end of the file, and where it is damaged.
  bool Decode() {
    int state = 0;
    while ((state = avcodec_receive_frame(decoder, frame)) == AVERROR(EAGAIN)) {
      const bool atEnd = av_read_frame(container, packet) < 0;
      const bool isWanted = atEnd || packet->stream_index == streamIndex;
      // A null packet tells the decoder to hand out the frames it still holds, after which
      // receiving reports the end and the loop stops. Packets of other streams are skipped.
      const int sent = isWanted ? avcodec_send_packet(decoder, atEnd ? nullptr : packet) : 0;
      av_packet_unref(packet);
      if (sent < 0) return false;
    }
    return state == 0;
  }

  AVIOContext* file = nullptr;
  AVFormatContext* container = nullptr;
  AVCodecContext* decoder = nullptr;
  SwsContext* converter = nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  AVFrame* converted = av_frame_alloc();
  int streamIndex = -1;
};

}  // namespace
}  // namespace engine

engine::VideoDecoder* OpenVideoDecoder(const char* path) {
  av_log_set_level(AV_LOG_QUIET);
  auto decoder = std::make_unique<engine::Mp4Decoder>();
  // The caller owns the result; after a failure the unique_ptr destroys the half-opened decoder.
  return decoder->Open(path) ? decoder.release() : nullptr;
}
