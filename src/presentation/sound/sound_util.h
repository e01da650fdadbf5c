#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Jorvu {

// Names one sound of the audio settings.
struct SoundItemInfo {
  std::string categoryName;
  std::string itemId;
  // Music loops, and only one piece plays at a time.
  bool isMusic = false;
};

// The way to all sound, behind the player's two switches.
namespace SoundUtil {

bool useSFX();
bool useBGM();
void SetUseSFX(bool value);
void SetUseBGM(bool value);

// Music that is playing already goes on; any other music ends.
void Play(const SoundItemInfo& info, float volume = 1);
// For music, stops whichever piece is playing.
void Stop(const SoundItemInfo& info, float fadeOut = 0);
void PlaySFX(std::string_view name);
void StopMusic(float fadeOut = 0);

bool IsPlaying(const SoundItemInfo& info);
bool IsPlaying(std::string_view itemId);
bool IsPlayingMusic();

void Pause();
void Resume();

std::vector<std::string> GetCategoryNames();
std::vector<std::string> GetCategoryItemIds(std::string_view categoryName);
bool HasAudio(std::string_view categoryName, std::string_view itemId);

}  // namespace SoundUtil

}  // namespace Jorvu
