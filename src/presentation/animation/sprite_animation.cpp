/*
 * Advances frame animations by accumulated game time and replays them after random pauses. Each
 * update adds the frame's delta and spends it one animation frame at a time, so a slow update can
 * pass several. Completion listeners run inside that loop and may stop, hide or restart the
 * animation, so its conditions are checked again at every step.
 */
#include "presentation/animation/sprite_animation.h"

#include "core/math/math_util.h"
#include "engine/base/time.h"
#include "presentation/render/sprite_effects.h"

namespace Jorvu {
namespace {

constexpr float kRebuiltFrameDuration = 0.1f;
// Bounds the work of one step, however short the frames are.
constexpr int kMostFramesPerStep = 1000;

}  // namespace

void FrameAnimation::Play() {
  Reset();
  // Set after Reset, because an override of Reset may stop the animation.
  playing = true;
}

void FrameAnimation::GotoAndStop(int frame) {
  Goto(frame);
  playing = false;
}

void FrameAnimation::Reset() { Goto(0); }

void FrameAnimation::OnCreate() {
  playing = false;
  if (playOnAwake) Play();
  isReady = true;
}

void FrameAnimation::OnFrame() {
  if (!playing) return;
  elapsed += engine::Time::deltaTime();
  for (int steps = 0; playing && hasAnimation() && isActiveAndEnabled(); ++steps) {
    const float frameTime = FrameTime();
    // Written as a negation so that NaN is caught as well. At the step limit the time left over is
    // dropped.
    if (!(frameTime > 0) || steps == kMostFramesPerStep) {
      elapsed = 0;
      return;
    }
    // With a frame time of 0.1 and 0.25 elapsed, two frames pass and 0.05 is carried over.
    if (elapsed <= frameTime) return;
    elapsed -= frameTime;
    if (++index >= totalFrames()) {
      index = 0;
      // Settled before the listeners run, so that one of them can start the animation again.
      playing = loop;
      onComplete();
    }
    if (playing && hasSprite()) ShowFrame(index);
  }
}

// Needs hasAnimation to hold, which rules out dividing by zero. The modulo keeps the index valid
// if the frame list has shrunk.
float FrameAnimation::FrameTime() const {
  const float seconds = useFrameDuration ? DurationOf(index % totalFrames())
                                         : 1 / static_cast<float>(framesPerSecond);
  return animationSpeed > 0 ? seconds / animationSpeed : 0;
}

void FrameAnimation::Goto(int frame) {
  // Shown before anything is stored, so a frame that throws leaves the index and elapsed time as
  // they were.
  if (hasSprite()) ShowFrame(frame);
  index = frame;
  elapsed = 0;
}

void WidgetSpriteAnimationEx::Reset() {
  FrameAnimation::Reset();
  Resume();
}

void WidgetSpriteAnimationEx::SetNamePrefix(std::string value) {
  if (value == framePrefix) return;
  framePrefix = std::move(value);
  RebuildFrames(kRebuiltFrameDuration);
  Reset();
}

void WidgetSpriteAnimationEx::RebuildFrames(float defaultDuration) {
  // Cleared first, so a missing target or atlas leaves no frames.
  frames.clear();
  if (!sprTarget || !sprTarget->atlas()) return;
  for (std::string& name : sprTarget->atlas()->NamesStartingWith(framePrefix)) {
    frames.push_back({std::move(name), defaultDuration});
  }
}

void WidgetSpriteAnimationEx::ShowFrame(int frame) {
  sprTarget->SetSpriteName(frames.at(frame).frame);
  if (useSnap) sprTarget->MakePixelPerfect();
}

void SpriteAnimation::Reset() {
  FrameAnimation::Reset();
  Stop();
}

void SpriteAnimation::Dispose() {
  // Looked up before sprTarget is cleared below.
  SpriteObject* holder = sprTarget ? sprTarget->object().Get<SpriteObject>() : nullptr;
  onComplete.Clear();
  sprTarget = nullptr;
  isReady = false;
  holder ? holder->Dispose() : object().DestroyNow();
}

void SpriteAnimationRandomPlay::Play() {
  KillDelayCall();
  if (!anim) return;
  if (disableOnEnd) anim->Show();
  anim->Play();
}

void SpriteAnimationRandomPlay::OnCreate() {
  anim->onComplete.Add({this, &SpriteAnimationRandomPlay::OnComplete});
  startDelay > 0 ? PlayAfter(startDelay) : Play();
}

void SpriteAnimationRandomPlay::OnComplete() {
  PlayAfter(MathUtil::RandomRangeFloat(delayRangeMin, delayRangeMax));
}

void SpriteAnimationRandomPlay::PlayAfter(float delay) {
  KillDelayCall();
  delayCall = TaskUtil::DelayCall(delay, {this, &SpriteAnimationRandomPlay::Play});
  // Hiding also ends the animation's catch-up loop, which requires an active object.
  if (disableOnEnd) anim->Hide();
}

}  // namespace Jorvu
