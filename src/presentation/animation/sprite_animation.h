#pragma once

#include <string>
#include <vector>

#include "core/timing/task.h"
#include "engine/render/renderer.h"
#include "engine/ui/sprite.h"

namespace Jorvu {

// Steps through a list of frames on game time, at a rate or by each frame's own duration. A
// subclass holds the frames and shows them. A frame whose time is not positive is held for good.
class FrameAnimation : public engine::Component {
 public:
  virtual int totalFrames() const = 0;
  int frameIndex() const { return index; }
  // True once the component has been created.
  bool ready() const { return isReady; }
  bool isPlaying() const { return playing; }

  // From the first frame.
  void Play();
  void Stop() { playing = false; }
  void Pause() { playing = false; }
  void Resume() { playing = true; }
  void Show() { object().SetActive(true); }
  void Hide() { object().SetActive(false); }
  // Throws std::out_of_range for a frame that is not there.
  void GotoAndStop(int frame);
  // Shows the first frame.
  virtual void Reset();

  // A change to any of these takes effect at once.
  int framesPerSecond = 30;
  bool useFrameDuration = false;
  float animationSpeed = 1;
  bool loop = true;

  bool playOnAwake = true;
  // At the end of each cycle. An animation that does not loop has stopped by then, on its last
  // frame.
  engine::Event<> onComplete;

 protected:
  void OnCreate() override;
  void OnFrame() override;

  virtual bool hasTarget() const = 0;
  virtual float DurationOf(int frame) const = 0;
  virtual void ShowFrame(int frame) = 0;

  bool isReady = false;

 private:
  bool hasSprite() const { return hasTarget() && totalFrames() > 0; }
  bool hasAnimation() const { return hasTarget() && framesPerSecond > 0 && totalFrames() > 1; }
  float FrameTime() const;
  void Goto(int frame);

  int index = 0;
  float elapsed = 0;
  bool playing = false;
};

struct WidgetSpriteAnimationInfo {
  std::string frame;
  float duration = 0;
};

// Animates a sprite widget through sprites of its atlas.
class WidgetSpriteAnimationEx : public FrameAnimation {
 public:
  int totalFrames() const override { return static_cast<int>(frames.size()); }
  // Leaves it playing.
  void Reset() override;

  const std::string& namePrefix() const { return framePrefix; }
  // A new prefix rebuilds the frames and plays them from the first.
  void SetNamePrefix(std::string value);
  // One frame for each sprite of the target's atlas whose name begins with the prefix.
  void RebuildFrames(float defaultDuration);

  engine::Ref<engine::Sprite> sprTarget;
  // Resizes the sprite to each frame.
  bool useSnap = true;
  std::vector<WidgetSpriteAnimationInfo> frames;

 protected:
  bool hasTarget() const override { return sprTarget; }
  float DurationOf(int frame) const override { return frames.at(frame).duration; }
  void ShowFrame(int frame) override;

 private:
  std::string framePrefix;
};

struct SpriteAnimationInfo {
  const engine::AtlasSprite* frame = nullptr;
  float duration = 0;
};

// Animates a sprite renderer.
class SpriteAnimation : public FrameAnimation {
 public:
  int totalFrames() const override { return static_cast<int>(frames.size()); }
  engine::SpriteRenderer* target() const { return sprTarget; }
  // Leaves it stopped.
  void Reset() override;
  // Destroys the renderer's object when that is a SpriteObject, and otherwise its own.
  void Dispose();

  engine::Ref<engine::SpriteRenderer> sprTarget;
  std::vector<SpriteAnimationInfo> frames;

 protected:
  bool hasTarget() const override { return sprTarget; }
  float DurationOf(int frame) const override { return frames.at(frame).duration; }
  void ShowFrame(int frame) override { sprTarget->sprite = frames.at(frame).frame; }
};

// Plays a sprite animation again, after a random pause, each time it ends.
class SpriteAnimationRandomPlay : public engine::Component {
 public:
  SpriteAnimation* spriteAnimation() const { return anim; }
  engine::SpriteRenderer* target() const { return anim->target(); }

  void Play();
  void KillDelayCall() { delayCall.Stop(); }

  engine::Ref<SpriteAnimation> anim;
  float startDelay = 0;
  float delayRangeMin = 2;
  float delayRangeMax = 5;
  // Hides the animation's object while it waits.
  bool disableOnEnd = false;

 protected:
  void OnCreate() override;

 private:
  void OnComplete();
  void PlayAfter(float delay);

  Task delayCall;
};

}  // namespace Jorvu
