#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

namespace engine {

// The loudspeaker: a few channels for effects, which are kept in memory, and one for music, which
// streams from its file and loops. It knows nothing of items, fades or categories.
class AudioDevice {
 public:
  static constexpr int kEffectChannels = 24;
  static constexpr int kMusicChannel = kEffectChannels;

  // Null when the machine has no usable device. It can take a long time to find out, and may be
  // called on any thread.
  static std::unique_ptr<AudioDevice> Open();
  ~AudioDevice();

  void Preload(const std::string& file);
  // Replaces whatever the channel was playing.
  void Start(int channel, const std::string& file, float volume);
  void Adjust(int channel, float volume, bool paused);
  void Halt(int channel);

 private:
  struct Effect;
  struct Music;

  AudioDevice();
  const Effect& LoadEffect(const std::string& file);

  std::map<std::string, std::unique_ptr<Effect>> effects;
  std::unique_ptr<Music> music;
  // What each channel was last told, so that a voice that keeps still does not take the audio
  // thread's lock in every frame. A level below 0 is not known: playing may have changed it.
  struct Setting {
    int level = -1;
    bool paused = false;
  };
  std::array<Setting, kMusicChannel + 1> settings;
};

}  // namespace engine
