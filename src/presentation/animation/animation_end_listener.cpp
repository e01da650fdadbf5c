/*
 * Wraps a clip player so that the end of a clip triggers one callback and then an optional preset
 * action. The plain, delayed, sequenced and resumed forms all end up in Start, which cancels a
 * waiting delayed play, hooks the end event and plays. The event arrives in OnEnd, which runs
 * pendingEnd; a sequence uses that same callback to move on to its next clip.
 */
#include "presentation/animation/animation_end_listener.h"

namespace Jorvu {

using engine::Callback;

AnimationEndListener& AnimationEndListener::AddTo(engine::SceneObject& object,
                                                  std::vector<std::string> clips,
                                                  ActionPreset onEndAction) {
  auto& player = object.Add<engine::ClipPlayer>();
  player.clips = std::move(clips);
  auto& listener = object.Add<AnimationEndListener>();
  listener.anim = player;
  listener.clip = player.defaultClipName();
  listener.onEndAction = onEndAction;
  return listener;
}

bool AnimationEndListener::isPlaying() const {
  return anim && object().activeSelf() && anim->isPlaying();
}

void AnimationEndListener::Play(Callback<> onEnd, std::optional<float> speed) {
  Play(DefaultClipName(), std::move(onEnd), speed);
}

void AnimationEndListener::Play(const std::string& name, Callback<> onEnd,
                                std::optional<float> speed) {
  Start(0, name, std::move(onEnd), speed);
}

void AnimationEndListener::Play(float delay, Callback<> onEnd, float speed) {
  Play(delay, DefaultClipName(), std::move(onEnd), speed);
}

void AnimationEndListener::Play(float delay, const std::string& name, Callback<> onEnd,
                                float speed) {
  // A delay of 0 or less plays at once. Otherwise only the latest delayed play stands, as it
  // cancels the one before.
  if (delay <= 0) return Play(name, std::move(onEnd), speed);
  KillDelayCall();
  delayCall =
      TaskUtil::DelayCall(delay, {this, [this, name, onEnd, speed] { Play(name, onEnd, speed); }});
}

void AnimationEndListener::PlaySequence(const std::vector<std::string>& names, Callback<> onEnd,
                                        float speed) {
  PlaySequence(0, names, std::move(onEnd), speed);
}

void AnimationEndListener::PlaySequence(float delay, const std::vector<std::string>& names,
                                        Callback<> onEnd, float speed) {
  sequence.assign(names.begin(), names.end());
  PlayNext(delay, onEnd, speed);
}

void AnimationEndListener::Resume(float progress, Callback<> onEnd, float speed) {
  Resume(progress, DefaultClipName(), std::move(onEnd), speed);
}

void AnimationEndListener::Resume(float progress, const std::string& name, Callback<> onEnd,
                                  float speed) {
  Start(progress, name, std::move(onEnd), speed);
}

void AnimationEndListener::Stop() {
  KillDelayCall();
  KillSequence();
  pendingEnd = {};
  if (!anim) return;
  if (engine::ClipState* own = anim->FindState(clip)) own->ClearEvents();
  anim->Stop();
}

void AnimationEndListener::KillDelayCall() { std::exchange(delayCall, {}).Stop(); }

// With a preset but no callback, an older pendingEnd stays and runs at this clip's end. With
// neither, the state gets no end event.
void AnimationEndListener::AddEndEventTo(engine::ClipState& state, Callback<> onEnd) {
  state.ClearEvents();
  if (!onEnd && onEndAction == ActionPreset::None) return;
  state.onEnd = {this, &AnimationEndListener::OnEnd};
  if (onEnd) pendingEnd = std::move(onEnd);
}

void AnimationEndListener::OnEnd() {
  pendingEnd.CallOnce();
  // The callback may have destroyed this listener, so its object must not be touched before this
  // check.
  if (!isAlive()) return;
  if (onEndAction == ActionPreset::Destroy) object().Destroy();
  if (onEndAction == ActionPreset::Deactivate) object().SetActive(false);
}

void AnimationEndListener::OnDestroy() {
  KillDelayCall();
  KillSequence();
}

void AnimationEndListener::Start(float progress, const std::string& name, Callback<> onEnd,
                                 std::optional<float> speed) {
  KillDelayCall();
  if (!isAlive() || !anim) return;
  // The object is switched on before the clip is started on it, as a preset may have deactivated
  // it after an earlier clip.
  object().SetActive(true);
  engine::ClipState& state = anim->State(name);
  AddEndEventTo(state, std::move(onEnd));
  state.SetNormalizedTime(progress);
  if (speed) state.speed = *speed;
  anim->Play(name);
  lastPlayed = name;
}

// Each clip's end calls this again. For two names it plays the first, then the second, then finds
// the queue empty and calls onEnd. The delay applies to the first clip only.
void AnimationEndListener::PlayNext(float delay, const Callback<>& onEnd, float speed) {
  if (sequence.empty()) return onEnd();
  const std::string name = std::move(sequence.front());
  sequence.pop_front();
  Play(delay, name, {this, [this, onEnd, speed] { PlayNext(0, onEnd, speed); }}, speed);
}

}  // namespace Jorvu
