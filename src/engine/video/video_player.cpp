/*
 * Plays a video by counting down the seconds its current frame has left and decoding the next one
 * into the same shared texture. SetSource opens the decoder and shows the first frame; OnFrame
 * carries on from there while playing.
 */
#include "engine/video/video_player.h"

#include <algorithm>

#include "engine/base/module.h"
#include "engine/base/time.h"

namespace engine {

bool VideoPlayer::SetSource(const std::string& path) {
  playing = false;
  secondsToNextFrame = 0;
  const auto open =
      reinterpret_cast<decltype(&OpenVideoDecoder)>(FindInModule("video", "OpenVideoDecoder"));
  decoder.reset(open ? open(path.c_str()) : nullptr);
  if (!decoder) return false;
  picture = std::make_shared<Texture>(decoder->width(), decoder->height());
  if (target) target->texture = picture;
  return ShowNextFrame();
}

bool VideoPlayer::ShowNextFrame() {
  const std::optional<double> seconds = decoder->NextFrame(picture->Row(0));
  if (!seconds) {
    decoder.reset();
    playing = false;
    return false;
  }
  // A video that falls behind slows down instead of making the game's frame longer.
  secondsToNextFrame = std::max(0.0, secondsToNextFrame + *seconds);
  return true;
}

void VideoPlayer::OnFrame() {
  if (!playing) return;
  // An overshoot shortens the next wait: -0.01 plus a 0.04 second frame leaves 0.03.
  secondsToNextFrame -= Time::unscaledDeltaTime();
  if (secondsToNextFrame <= 0) ShowNextFrame();
}

}  // namespace engine
