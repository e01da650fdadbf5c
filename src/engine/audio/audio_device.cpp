#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "engine/base/log.h"

namespace engine {
namespace {

// The format of the baked files, so that the mixer has nothing to convert.
constexpr int kSampleRate = 44100;
constexpr int kMono = 1;
// 23 ms: short enough for a tap to feel answered at once.
constexpr int kBufferSamples = 1024;

template <class T>
T* Checked(T* loaded, const std::string& file) {
  if (!loaded) Log::Error(file + ": " + Mix_GetError());
  return loaded;
}

// ALSA's library writes each of its complaints straight to standard error, some ten lines when a
// machine has no sound card at all. They belong in our log, where they are seen only when asked
// for.
void LogAlsaMessage(const char* /*file*/, int /*line*/, const char* function, int /*error*/,
                    const char* format, ...) {
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  Log::Info(std::string("ALSA, ") + (function ? function : "") + ": " + text);
}

// The handler is global to the process and the library stays loaded, so this is done only once.
void RedirectAlsaMessages() {
  [[maybe_unused]] static const bool done = [] {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // SDL may use ALSA without our linking it: if the library is not on the machine, nothing
    // speaks.
    void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    const auto setHandler =
        library ? reinterpret_cast<int (*)(Handler)>(dlsym(library, "snd_lib_error_set_handler"))
                : nullptr;
    return setHandler && setHandler(&LogAlsaMessage) == 0;
  }();
}

}  // namespace

struct AudioDevice::Effect {
  explicit Effect(const std::string& file) : chunk(Checked(Mix_LoadWAV(file.c_str()), file)) {}
  ~Effect() { Mix_FreeChunk(chunk); }

  Mix_Chunk* const chunk;
};

struct AudioDevice::Music {
  explicit Music(const std::string& file) : stream(Checked(Mix_LoadMUS(file.c_str()), file)) {}
  ~Music() { Mix_FreeMusic(stream); }

  Mix_Music* const stream;
};

std::unique_ptr<AudioDevice> AudioDevice::Open() {
  std::unique_ptr<AudioDevice> device;
  RedirectAlsaMessages();
  const bool haveDriver = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (haveDriver &&
      Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kMono, kBufferSamples, nullptr, 0) == 0) {
    device.reset(new AudioDevice());
  } else {
    Log::Info(std::string("Playing without sound: ") + SDL_GetError());
    if (haveDriver) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SDL_TLSCleanup();  // SDL frees its per-thread memory only on threads that it started.
  return device;
}

AudioDevice::AudioDevice() { Mix_AllocateChannels(kEffectChannels); }

AudioDevice::~AudioDevice() {
  music.reset();
  effects.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const AudioDevice::Effect& AudioDevice::LoadEffect(const std::string& file) {
  std::unique_ptr<Effect>& effect = effects[file];
  if (!effect) effect = std::make_unique<Effect>(file);
  return *effect;
}

void AudioDevice::Preload(const std::string& file) { LoadEffect(file); }

void AudioDevice::Start(int channel, const std::string& file, float volume) {
  Halt(channel);
  Adjust(channel, volume, false);
  if (channel == kMusicChannel) {
    music = std::make_unique<Music>(file);
    if (music->stream) Mix_PlayMusic(music->stream, -1);
  } else if (Mix_Chunk* chunk = LoadEffect(file).chunk) {
    Mix_PlayChannel(channel, chunk, 0);
  }
  settings[channel] = {};
}

void AudioDevice::Adjust(int channel, float volume, bool paused) {
  const int level = static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
  Setting& told = settings[channel];
  if (told.level == level && told.paused == paused) return;
  told = {level, paused};
  if (channel == kMusicChannel) {
    Mix_VolumeMusic(level);
    paused ? Mix_PauseMusic() : Mix_ResumeMusic();
  } else {
    Mix_Volume(channel, level);
    paused ? Mix_Pause(channel) : Mix_Resume(channel);
  }
}

void AudioDevice::Halt(int channel) {
  settings[channel] = {};
  if (channel == kMusicChannel) {
    music.reset();
  } else {
    Mix_HaltChannel(channel);
  }
}

}  // namespace engine
