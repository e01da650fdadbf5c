#include "engine/audio/audio.h"

#include <algorithm>
#include <array>
#include <future>
#include <utility>

#include "engine/audio/audio_catalogue.h"
#include "engine/audio/audio_device.h"
#include "engine/base/per_run.h"
#include "engine/base/run_config.h"
#include "engine/base/time.h"
#include "engine/loop/application.h"

namespace engine::Audio {
namespace {

constexpr int kMusicChannel = AudioDevice::kMusicChannel;
// An effect that waited longer than this for the device to open no longer fits what is on screen.
constexpr float kLatestStart = 0.5f;

// One playing copy of an item; without an item, a free place for one.
struct Voice {
  float loudness() const { return volume * fade * item->volume * item->category->volume; }
  bool fadingOut() const { return fadeSpeed < 0; }

  const AudioItem* item = nullptr;
  float volume = 1;
  float fade = 1;
  float fadeSpeed = 0;
  float age = 0;
  bool paused = false;
  bool onDevice = false;
};

// Keeps the books on what is playing, by the engine's clock, and makes the device follow them. The
// device is never asked anything, so the game behaves the same with and without one.
class Mixer : public Object {
 public:
  Mixer() { Application::On(Phase::Animation).Add({this, &Mixer::Update}); }

  void Play(AudioItem& item, float volume) {
    const double now = Time::unscaledTime();
    if (item.lastStart && now - *item.lastStart < item.minInterval) return;
    if (!item.Prepare()) return;
    item.lastStart = now;
    voices[NextEffectChannel()] = Begin(item, volume);
    Sync();
  }

  void PlayMusic(AudioItem& item, float volume, float fadeIn) {
    if (!item.Prepare()) return;
    Voice voice = Begin(item, volume);
    if (fadeIn > 0) {
      voice.fade = 0;
      voice.fadeSpeed = 1 / fadeIn;
    }
    // Whatever the channel holds, fading out or not, stops at once: starting the new voice on the
    // device halts the old one.
    voices[kMusicChannel] = voice;
    Sync();
  }

  void Stop(const AudioItem& item, float fadeOut) {
    for (int channel = 0; channel <= kMusicChannel; ++channel) {
      if (voices[channel].item == &item) StopChannel(channel, fadeOut);
    }
  }

  void StopMusic(float fadeOut) { StopChannel(kMusicChannel, fadeOut); }

  void Preload(AudioItem& item) {
    if (item.Prepare() && device) device->Preload(item.file);
  }

  void SetPaused(bool paused) {
    for (Voice& voice : voices) voice.paused = paused;
    Sync();
  }

  const AudioItem* currentMusic() const {
    return voices[kMusicChannel].fadingOut() ? nullptr : voices[kMusicChannel].item;
  }

  bool IsPlaying(const AudioItem& item) const {
    return std::any_of(voices.begin(), voices.end(),
                       [&](const Voice& voice) { return voice.item == &item; });
  }

  float HeardVolume(const AudioItem& item) const {
    float loudest = 0;
    for (const Voice& voice : voices) {
      if (voice.item == &item && !voice.paused) loudest = std::max(loudest, voice.loudness());
    }
    return loudest;
  }

  // Called on every change rather than once a frame, since a paused application runs no frames.
  void Sync() {
    if (!device) return;
    for (int channel = 0; channel <= kMusicChannel; ++channel) {
      Voice& voice = voices[channel];
      if (!voice.item) continue;
      if (voice.onDevice) {
        device->Adjust(channel, voice.loudness(), voice.paused);
      } else if (!voice.paused && (channel == kMusicChannel || voice.age < kLatestStart)) {
        device->Start(channel, voice.item->file, voice.loudness());
        voice.onDevice = true;
      }
    }
  }

  AudioCatalogue catalogue;
  std::vector<std::string> played;

 private:
  Voice Begin(const AudioItem& item, float volume) {
    if (CurrentRun().headless) played.push_back(item.id);
    return {.item = &item, .volume = std::clamp(volume, 0.f, 1.f)};
  }

  // Channels are taken in turn: the device runs a little behind the books, so one that has just
  // come free may still be sounding. When all are busy, the next in turn gives way.
  int NextEffectChannel() {
    for (int tries = 0; tries <= AudioDevice::kEffectChannels; ++tries) {
      lastChannel = (lastChannel + 1) % AudioDevice::kEffectChannels;
      if (!voices[lastChannel].item) break;
    }
    return lastChannel;
  }

  void StopChannel(int channel, float fadeOut) {
    Voice& voice = voices[channel];
    if (voice.item && fadeOut > 0 && voice.fade > 0 && !voice.paused) {
      voice.fadeSpeed = std::min(voice.fadeSpeed, -voice.fade / fadeOut);
      return;
    }
    if (device) device->Halt(channel);
    voice = {};
    Sync();
  }

  void Update() {
    const float seconds = Time::unscaledDeltaTime();
    for (int channel = 0; channel <= kMusicChannel; ++channel) {
      Voice& voice = voices[channel];
      if (!voice.item || voice.paused) continue;
      voice.age += seconds;
      voice.fade = std::clamp(voice.fade + voice.fadeSpeed * seconds, 0.f, 1.f);
      if (voice.fadingOut() && voice.fade == 0) {
        StopChannel(channel, 0);
      } else if (channel != kMusicChannel && voice.age >= *voice.item->seconds) {
        voice = {};
      }
    }
    AwaitDevice();
    Sync();
  }

  // The device opens on a thread of its own, and only once the window is up and has shown a frame,
  // because SDL's subsystems must not be started side by side.
  void AwaitDevice() {
    if (CurrentRun().headless || Time::frameCount() < 2) return;
    if (!std::exchange(deviceRequested, true)) {
      opening = std::async(std::launch::async, AudioDevice::Open);
    }
    if (opening.valid() && opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      device = opening.get();
    }
  }

  std::array<Voice, kMusicChannel + 1> voices;
  int lastChannel = 0;

  bool deviceRequested = false;
  std::future<std::unique_ptr<AudioDevice>> opening;
  std::unique_ptr<AudioDevice> device;
};

Mixer& TheMixer() { return PerRun<Mixer>(); }
AudioItem* FindItem(std::string_view id) { return TheMixer().catalogue.FindItem(id); }

}  // namespace

void Play(std::string_view id, float volume) {
  if (AudioItem* item = FindItem(id)) TheMixer().Play(*item, volume);
}

void Stop(std::string_view id, float fadeOut) {
  if (const AudioItem* item = FindItem(id)) TheMixer().Stop(*item, fadeOut);
}

bool IsPlaying(std::string_view id) {
  const AudioItem* item = FindItem(id);
  return item && TheMixer().IsPlaying(*item);
}

void Preload(std::string_view id) {
  if (AudioItem* item = FindItem(id)) TheMixer().Preload(*item);
}

void PlayMusic(std::string_view id, float volume, float fadeIn) {
  if (AudioItem* item = FindItem(id)) TheMixer().PlayMusic(*item, volume, fadeIn);
}

void StopMusic(float fadeOut) { TheMixer().StopMusic(fadeOut); }

std::optional<std::string> currentMusic() {
  const AudioItem* item = TheMixer().currentMusic();
  return item ? std::optional(item->id) : std::nullopt;
}

void PauseAll() { TheMixer().SetPaused(true); }
void ResumeAll() { TheMixer().SetPaused(false); }

float CategoryVolume(std::string_view category) {
  const AudioCategory* found = TheMixer().catalogue.FindCategory(category);
  return found ? found->volume : 0;
}

void SetCategoryVolume(std::string_view category, float volume) {
  if (AudioCategory* found = TheMixer().catalogue.FindCategory(category)) {
    found->volume = std::clamp(volume, 0.f, 1.f);
    TheMixer().Sync();
  }
}

std::vector<std::string> CategoryNames() {
  std::vector<std::string> names;
  for (const AudioCategory& each : TheMixer().catalogue.categories()) names.push_back(each.name);
  return names;
}

std::vector<std::string> ItemIds(std::string_view category) {
  std::vector<std::string> ids;
  for (const AudioCategory& each : TheMixer().catalogue.categories()) {
    if (each.name != category) continue;
    for (const AudioItem& item : each.items) ids.push_back(item.id);
  }
  return ids;
}

float HeardVolume(std::string_view id) {
  const AudioItem* item = FindItem(id);
  return item ? TheMixer().HeardVolume(*item) : 0;
}

std::vector<std::string> TakePlayed() { return std::exchange(TheMixer().played, {}); }

}  // namespace engine::Audio
