/*
 * Times clip plays with delayed calls and the clips' end events. One component repeats a single
 * clip, where each end event decides between playing back, pausing and finishing. The other starts
 * many players and hangs its callback on the item that ends last. Both take over the end event of
 * the clips they manage, and both cancel their pending delays before setting new ones.
 */
#include "presentation/animation/clip_schedules.h"

#include <algorithm>

#include "core/math/math_util.h"
#include "presentation/animation/animation_extension.h"

namespace Jorvu {

using engine::ClipPlayer;
using engine::ClipState;
using engine::WrapMode;

namespace {

bool HasClip(const ClipPlayer* anim) { return anim && !anim->defaultClipName().empty(); }

// The null check matters for delayed plays, whose player may be gone by the time the delay is
// over.
void ShowAndPlay(ClipPlayer* anim) {
  if (!anim) return;
  anim->object().SetActive(true);
  anim->Play();
}

}  // namespace

void AnimationRandomPlay::Play() {
  if (startDelayRangeMin > 0 || startDelayRangeMax > 0) {
    PlayAfter(startDelayRangeMin, startDelayRangeMax);
  } else {
    PlayForward();
  }
}

// A ping-pong clip that ends at a positive speed is sent back at -1. Its next end then sees the
// negative speed and pauses instead. With the Default mode there is no repeat.
void AnimationRandomPlay::OnEnd() {
  KillDelayCall();
  if (wrapMode == WrapMode::Default) return;
  if (wrapMode == WrapMode::PingPong && state().speed > 0) {
    AnimationExtension::ReversePlay(*anim, state().name());
  } else {
    PlayAfter(delayRangeMin, delayRangeMax);
  }
}

void AnimationRandomPlay::OnEnable() {
  ClipState& managed = state();
  // The clip is set to Once so that each pass ends and reports it, while the mode it had is kept
  // to steer OnEnd.
  wrapMode = std::exchange(managed.wrapMode, WrapMode::Once);
  if (wrapMode == WrapMode::ClampForever) wrapMode = WrapMode::Once;
  managed.ClearEvents();
  // Set after ClearEvents, which would otherwise remove it.
  managed.onEnd = {this, &AnimationRandomPlay::OnEnd};
  if (autoStart) Play();
}

void AnimationRandomPlay::OnDisable() {
  KillDelayCall();
  if (!anim) return;
  state().ClearEvents();
  state().wrapMode = wrapMode;
}

ClipState& AnimationRandomPlay::state() const {
  return clip.empty() ? anim->defaultState() : anim->State(clip);
}

void AnimationRandomPlay::PlayForward() {
  KillDelayCall();
  if (!anim) return;
  // The way back left the speed at -1.
  if (wrapMode == WrapMode::PingPong) state().speed = 1;
  anim->Play(state().name());
}

void AnimationRandomPlay::PlayAfter(float minDelay, float maxDelay) {
  KillDelayCall();
  delayCall = TaskUtil::DelayCall(MathUtil::RandomRangeFloat(minDelay, maxDelay),
                                  {this, &AnimationRandomPlay::PlayForward});
}

float AnimationSequence::SequenceItem::duration() const {
  return delay + (HasClip(anim) ? anim->defaultState().length() : 0);
}

float AnimationSequence::duration() const {
  float longest = 0;
  for (const SequenceItem& item : items) longest = std::max(longest, item.duration());
  return longest;
}

bool AnimationSequence::isPlaying() const {
  return std::any_of(items.begin(), items.end(),
                     [](const SequenceItem& item) { return item.anim && item.anim->isPlaying(); });
}

// The item with the largest delay plus clip length carries onEnd. A 3 second clip without delay
// loses to a 1.5 second clip delayed by 2, as 3.5 is more than 3. On a tie the earlier item keeps
// it, and if no item has a clip, onEnd is not called.
void AnimationSequence::Play(const engine::Callback<>& onEnd) {
  // Clears the delays and events of an earlier run, whose callback is dropped uncalled.
  Stop();
  hasPlayed = true;
  const SequenceItem* longest = nullptr;
  for (const SequenceItem& item : items) {
    if (!HasClip(item.anim)) continue;
    if (!longest || item.duration() > longest->duration()) longest = &item;
    item.anim->defaultState().time = 0;
    item.delay > 0 ? AddDelayPlay(*item.anim, item.delay) : ShowAndPlay(item.anim);
  }
  if (longest) AddEvent(longest->anim->defaultState(), onEnd);
}

void AnimationSequence::Stop() {
  for (const SequenceItem& item : items) {
    if (!HasClip(item.anim)) continue;
    RemoveDelayPlay(*item.anim);
    RemoveEvent(item.anim->defaultState());
    item.anim->Stop();
  }
}

void AnimationSequence::AddDelayPlay(ClipPlayer& anim, float delay) {
  RemoveDelayPlay(anim);
  const auto play = [player = engine::Ref<ClipPlayer>(anim)] { ShowAndPlay(player); };
  delays[&anim] = TaskUtil::DelayCall(delay, {this, play});
}

void AnimationSequence::RemoveDelayPlay(ClipPlayer& anim) {
  if (auto pending = delays.extract(&anim)) pending.mapped().Stop();
}

void AnimationSequence::AddEvent(ClipState& clip, const engine::Callback<>& onEvent) {
  // An empty callback leaves an event that is already set in place.
  if (!onEvent) return;
  events[&clip] = onEvent;
  clip.onEnd = {this, [this, &clip] { OnAnimationEvent(clip); }};
}

void AnimationSequence::RemoveEvent(ClipState& clip) {
  clip.ClearEvents();
  events.erase(&clip);
}

void AnimationSequence::OnAnimationEvent(ClipState& clip) {
  // Extracting keeps the callback alive outside the map while it runs, even if it changes the map.
  const auto stored = events.extract(&clip);
  if (!stored) return;
  // Removed first, so that a replay started by the callback keeps its own event.
  RemoveEvent(clip);
  stored.mapped()();
}

void AnimationSequence::OnFirstFrame() {
  // A play requested before the first frame is not restarted.
  if (autoPlay && !hasPlayed) Play();
}

}  // namespace Jorvu
