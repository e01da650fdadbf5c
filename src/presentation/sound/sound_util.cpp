/*
 * Forwards sound requests to the engine's audio and keeps one switch for effects and one for music
 * in per-run storage. The switches are read only when a sound is to start, so turning one off here
 * leaves whatever is already playing untouched. Stopping, pausing and queries ignore them. Music
 * is recognised by comparing its item id with the engine's current music.
 */
#include "presentation/sound/sound_util.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/base/per_run.h"

namespace Jorvu::SoundUtil {
namespace {

namespace Audio = engine::Audio;

struct Switches {
  bool effects = true;
  bool music = true;
};

}  // namespace

bool useSFX() { return engine::PerRun<Switches>().effects; }
bool useBGM() { return engine::PerRun<Switches>().music; }
void SetUseSFX(bool value) { engine::PerRun<Switches>().effects = value; }
void SetUseBGM(bool value) { engine::PerRun<Switches>().music = value; }

// Asking for the piece that is already current does nothing, so the new volume is not applied to
// it either. An effect has no such check and is started again on every call.
void Play(const SoundItemInfo& info, float volume) {
  if (!info.isMusic) {
    if (useSFX()) Audio::Play(info.itemId, volume);
  } else if (useBGM() && !IsPlaying(info)) {
    Audio::PlayMusic(info.itemId, volume);
  }
}

void Stop(const SoundItemInfo& info, float fadeOut) {
  info.isMusic ? StopMusic(fadeOut) : Audio::Stop(info.itemId, fadeOut);
}

void PlaySFX(std::string_view name) {
  if (useSFX()) Audio::Play(name);
}

void StopMusic(float fadeOut) { Audio::StopMusic(fadeOut); }

bool IsPlaying(const SoundItemInfo& info) {
  return info.isMusic ? Audio::currentMusic() == info.itemId : IsPlaying(info.itemId);
}

bool IsPlaying(std::string_view itemId) { return Audio::IsPlaying(itemId); }
bool IsPlayingMusic() { return Audio::currentMusic().has_value(); }
void Pause() { Audio::PauseAll(); }
void Resume() { Audio::ResumeAll(); }
std::vector<std::string> GetCategoryNames() { return Audio::CategoryNames(); }

std::vector<std::string> GetCategoryItemIds(std::string_view categoryName) {
  return Audio::ItemIds(categoryName);
}

bool HasAudio(std::string_view categoryName, std::string_view itemId) {
  const std::vector<std::string> ids = GetCategoryItemIds(categoryName);
  return std::find(ids.begin(), ids.end(), itemId) != ids.end();
}

}  // namespace Jorvu::SoundUtil
