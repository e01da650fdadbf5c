#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/clip/clip_player.h"

namespace Jorvu {

class AnimationEndListener;

// Queries and plays on a clip player. The forms without a name use its default clip, and those that
// take a pointer do nothing without a player.
namespace AnimationExtension {

std::vector<std::string> GetAnimationNames(engine::ClipPlayer* anim);

// 0 to 1, within the current lap of a looping clip. A clip of no length is always at 1.
float GetProgress(engine::ClipPlayer& anim);
float GetProgress(engine::ClipPlayer& anim, std::string_view name);
float GetProgress(const AnimationEndListener& listener);
float GetProgress(const AnimationEndListener& listener, std::string_view name);

// Of every clip of the player.
void SetSpeed(engine::ClipPlayer* anim, float speed);
void SetSpeed(engine::ClipPlayer* anim, std::string_view name, float speed);
// Of the listener's own clip, not of the clip it played last.
void SetSpeed(const AnimationEndListener& listener, float speed);
void SetSpeed(const AnimationEndListener& listener, std::string_view name, float speed);

// Stops, and shows the clip's pose at that time.
void Stop(engine::ClipPlayer& anim, float time);
void Stop(engine::ClipPlayer& anim, std::string_view name, float time);
// From the start and always at speed 1, whatever speed is given.
void NormalPlay(engine::ClipPlayer& anim, float speed = 1);
void NormalPlay(engine::ClipPlayer& anim, std::string_view name, float speed = 1);
void ReversePlay(engine::ClipPlayer& anim);
void ReversePlay(engine::ClipPlayer& anim, std::string_view name);

}  // namespace AnimationExtension

namespace AnimationUtil {

// Does nothing for an empty name.
void Play(engine::ClipPlayer& anim, std::string_view name);

}  // namespace AnimationUtil

}  // namespace Jorvu
