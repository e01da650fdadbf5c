/*
 * Runs one animator state at a time with an end callback, and answers questions about the state or
 * clip in focus. A play stores the callback and the state's name, and the frame update polls layer
 * 0 until that state has run out, then stops and calls back. A clip event can use up the callback
 * earlier. The free functions keep no state and build on the two focus lookups, which deal with
 * transitions and a null animator for them.
 */
#include "presentation/animation/animator_helpers.h"

namespace Jorvu {

using engine::Animator;
using engine::AnimatorStateInfo;
using engine::Clip;

namespace {

bool IsRunning(const AnimatorStateInfo& state) { return state.loop || state.normalizedTime < 1; }

}  // namespace

// A callback still pending from an earlier play is replaced without being called.
void AnimatorEndListener::Play(const std::string& name, engine::Callback<> onEnd) {
  anim->Play(name);
  anim->speed = 1;
  anim->SetEnabled(true);
  anim->onEvent.Add({this, &AnimatorEndListener::OnClipEvent});
  pendingEnd = std::move(onEnd);
  stateName = name;
  playing = true;
}

void AnimatorEndListener::Play(engine::Callback<> onEnd) {
  // Without a current clip nothing starts, and onEnd is dropped.
  if (const Clip* clip = anim->GetCurrentClip(0)) Play(clip->name, std::move(onEnd));
}

// Drops the pending callback without calling it. The listener's own state is cleared before the
// animator is checked, so this also works once the animator is gone.
void AnimatorEndListener::Stop() {
  playing = false;
  pendingEnd = {};
  stateName.clear();
  if (!anim) return;
  anim->speed = 0;
  anim->SetEnabled(false);
}

// Leaves playing set, so the state runs on and OnFrame still stops the animator at its end.
void AnimatorEndListener::OnEnd() {
  engine::Log::Info("XXXXXXXX  OnEnd  XXXXXXXXX");
  pendingEnd.CallOnce();
}

void AnimatorEndListener::OnFrame() {
  if (!playing || !anim || IsRunning(anim->GetCurrentStateInfo(0))) return;
  // Normalised time 1 puts the state on its final pose before Stop disables the animator. This has
  // to come first, since Stop clears stateName, and the callback is copied because Stop empties
  // pendingEnd too.
  anim->Play(stateName, 0, 1);
  // Stopped first, so that a play started by the callback goes on.
  const engine::Callback<> onEnd = pendingEnd;
  Stop();
  onEnd();
}

void AnimatorEndListener::OnClipEvent(const std::string& name) {
  if (name == "OnEnd") OnEnd();
}

namespace AnimatorExtension {

bool HasParameter(const Animator* animator, std::string_view name) {
  return animator && animator->parameters.contains(name);
}

AnimatorStateInfo GetFocusStateInfo(const Animator* animator, int layer) {
  if (!animator) return {};
  return animator->IsInTransition(layer) ? animator->GetNextStateInfo(layer)
                                         : animator->GetCurrentStateInfo(layer);
}

const Clip* GetFocusClipInfo(const Animator* animator, int layer) {
  if (!animator) return nullptr;
  return animator->IsInTransition(layer) ? animator->GetNextClip(layer)
                                         : animator->GetCurrentClip(layer);
}

bool IsPlaying(const Animator* animator, int layer) {
  return animator && IsRunning(GetFocusStateInfo(animator, layer));
}

bool IsPlaying(const Animator* animator, std::string_view stateName, int layer) {
  if (!animator || stateName.empty()) return false;
  // The hash covers the full path. "Run" becomes "Base Layer.Run" on layer 0, and "Arms.Run" on a
  // layer named "Arms".
  const std::string prefix =
      layer == 0 ? std::string(BASE_LAYER_NAME) : animator->layers.at(layer).name + ".";
  return IsPlaying(animator, Animator::Hash(prefix + std::string(stateName)), layer);
}

// The layer has no default here, because a call with a single int means a layer and not a hash.
bool IsPlaying(const Animator* animator, int fullPathHash, int layer) {
  return IsPlaying(animator, layer) &&
         GetFocusStateInfo(animator, layer).fullPathHash == fullPathHash;
}

float GetAnimatorStateLength(const Animator* animator, int layer) {
  return GetFocusStateInfo(animator, layer).length;
}

float GetAnimationClipLengh(const Animator* animator, int /*layer*/) {
  if (!animator) return 0;
  const std::vector<const Clip*> clips = animator->allClips();
  return clips.empty() ? 0 : clips.front()->length;
}

float GetAnimationClipLengh(const Animator* animator, std::string_view clipName, int /*layer*/) {
  if (!animator) return 0;
  for (const Clip* clip : animator->allClips()) {
    if (clip->name == clipName) return clip->length;
  }
  return 0;
}

float GetNormalizedTime(const Animator* animator, int layer) {
  return GetFocusStateInfo(animator, layer).normalizedTime;
}

// Gives 0 when another state is in focus, which looks the same as the very start of the wanted
// one.
float GetNormalizedTime(const Animator* animator, int fullPathHash, int layer) {
  const AnimatorStateInfo state = GetFocusStateInfo(animator, layer);
  return state.fullPathHash == fullPathHash ? state.normalizedTime : 0;
}

float GetTime(const Animator* animator, int layer) {
  const AnimatorStateInfo state = GetFocusStateInfo(animator, layer);
  // Laps are not wrapped, so length 2 at normalised time 1.5 gives 3.
  return state.length * state.normalizedTime;
}

void SetTime(Animator* animator, float time, int layer) {
  // A null animator has no clip in focus, so it is never dereferenced here.
  if (const Clip* clip = GetFocusClipInfo(animator, layer)) animator->Play(clip->name, layer, time);
}

}  // namespace AnimatorExtension

}  // namespace Jorvu
