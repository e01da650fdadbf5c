#pragma once

#include <memory>
#include <string>

#include "engine/ui/sprite.h"
#include "engine/video/video_decoder.h"

namespace engine {

// Loops a local MP4 file, without sound, in a texture widget.
class VideoPlayer : public Component {
 public:
  // Shows the first frame, paused. False when the file does not decode or the video module is
  // missing.
  bool SetSource(const std::string& path);
  void Play() { playing = decoder != nullptr; }
  void Pause() { playing = false; }
  bool isPlaying() const { return playing; }

  Ref<TextureWidget> target;

 protected:
  void OnFrame() override;

 private:
  bool ShowNextFrame();

  std::unique_ptr<VideoDecoder> decoder;
  std::shared_ptr<Texture> picture;
  double secondsToNextFrame = 0;
  bool playing = false;
};

}  // namespace engine
