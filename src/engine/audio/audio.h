#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The run's sound: the items of assets/settings/AudioItems.json, played by id as overlapping
// effects or as the one looping music. An item is heard at the product of the volume it was started
// with, its own and its category's. Fades are in seconds of unscaled time. An unknown id or
// category logs an error and does nothing.
//
// Headless, or without an audio device, all of this behaves the same but makes no sound.
namespace engine::Audio {

// Does nothing within the item's minimum interval of its last start.
void Play(std::string_view id, float volume = 1);
// Stops every playing copy of the item, be it an effect or the music.
void Stop(std::string_view id, float fadeOut = 0);
// True also while the item is paused or fading out.
bool IsPlaying(std::string_view id);
// Reads an effect ahead of its first use.
void Preload(std::string_view id);

// Replaces the current music at once, and cuts short any music that is still fading out.
void PlayMusic(std::string_view id, float volume = 1, float fadeIn = 0);
// The music stops being current at once, even if it takes a while to fade.
void StopMusic(float fadeOut = 0);
std::optional<std::string> currentMusic();

// Holds whatever is playing now; items started afterwards play as usual.
void PauseAll();
void ResumeAll();

// Volumes run from 0 to 1. A change also reaches the items that are already playing.
float CategoryVolume(std::string_view category);
void SetCategoryVolume(std::string_view category, float volume);

// Both are in the order of the settings file. An unknown category simply has no items.
std::vector<std::string> CategoryNames();
std::vector<std::string> ItemIds(std::string_view category);

// For tests: the volume at which the item is heard now, 0 when it is paused or not playing.
float HeardVolume(std::string_view id);
// For tests: the ids started since the last call, oldest first. Only a headless run keeps them.
std::vector<std::string> TakePlayed();

}  // namespace engine::Audio
