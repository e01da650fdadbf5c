/*
 * Reads and drives single clips of a clip player, setting a clip state's time and speed before the
 * player acts on it. The forms without a name or with a listener end in those that take a player
 * and a name, which do the work. Nothing here resets the speed when a clip ends, so the -1 of a
 * reverse play stays on the state until another call sets it.
 */
#include "presentation/animation/animation_extension.h"

#include <cmath>

#include "presentation/animation/animation_end_listener.h"

namespace Jorvu {

using engine::ClipPlayer;
using engine::ClipState;

namespace AnimationExtension {
namespace {

void Cue(ClipState& state, float time, float speed) {
  state.time = time;
  state.speed = speed;
}

}  // namespace

std::vector<std::string> GetAnimationNames(ClipPlayer* anim) {
  return anim ? anim->clipNames() : std::vector<std::string>();
}

float GetProgress(ClipPlayer& anim) { return GetProgress(anim, anim.defaultClipName()); }

float GetProgress(ClipPlayer& anim, std::string_view name) {
  const ClipState& state = anim.State(name);
  const float length = state.length();
  if (length <= 0) return 1;
  // Only a time past the length is wrapped, so a clip exactly at its end reads 1 and not 0. With
  // length 2, time 2 gives 1, and time 5 wraps to 1 and gives 0.5.
  return engine::Clamp01((state.time > length ? std::fmod(state.time, length) : state.time) /
                         length);
}

float GetProgress(const AnimationEndListener& listener) { return GetProgress(*listener.anim); }

float GetProgress(const AnimationEndListener& listener, std::string_view name) {
  return GetProgress(*listener.anim, name);
}

void SetSpeed(ClipPlayer* anim, float speed) {
  for (const std::string& name : GetAnimationNames(anim)) SetSpeed(anim, name, speed);
}

void SetSpeed(ClipPlayer* anim, std::string_view name, float speed) {
  if (ClipState* state = anim ? anim->FindState(name) : nullptr) state->speed = speed;
}

void SetSpeed(const AnimationEndListener& listener, float speed) {
  SetSpeed(listener, listener.targetClip(), speed);
}

void SetSpeed(const AnimationEndListener& listener, std::string_view name, float speed) {
  SetSpeed(listener.targetAnimation(), name, speed);
}

void Stop(ClipPlayer& anim, float time) { Stop(anim, anim.defaultClipName(), time); }

void Stop(ClipPlayer& anim, std::string_view name, float time) {
  anim.Stop();
  Cue(anim.State(name), time, 1);
  // Sampled last, because the pose depends on the time that Cue has just set.
  anim.Sample(name);
}

void NormalPlay(ClipPlayer& anim, float speed) { NormalPlay(anim, anim.defaultClipName(), speed); }

void NormalPlay(ClipPlayer& anim, std::string_view name, float /*speed*/) {
  Cue(anim.State(name), 0, 1);
  anim.Play(name);
}

void ReversePlay(ClipPlayer& anim) { ReversePlay(anim, anim.defaultClipName()); }

void ReversePlay(ClipPlayer& anim, std::string_view name) {
  ClipState& state = anim.State(name);
  // Starts at the end, so that a speed of -1 has the whole clip to run back through.
  Cue(state, state.length(), -1);
  anim.Play(name);
}

}  // namespace AnimationExtension

void AnimationUtil::Play(ClipPlayer& anim, std::string_view name) {
  if (!name.empty()) anim.Play(name);
}

}  // namespace Jorvu
