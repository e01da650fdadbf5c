#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/timing/task.h"
#include "engine/clip/clip_player.h"

namespace Jorvu {

// Plays a clip again and again with a random pause between plays, as an idle flourish. A ping-pong
// clip goes there and straight back before each pause.
class AnimationRandomPlay : public engine::Component {
 public:
  // After the start delay, if there is one.
  void Play();
  void KillDelayCall() { delayCall.Stop(); }
  void OnEnd();

  engine::Ref<engine::ClipPlayer> anim;
  // The player's default clip when empty.
  std::string clip;
  bool autoStart = true;
  float startDelayRangeMin = 0;
  float startDelayRangeMax = 0;
  float delayRangeMin = 2;
  float delayRangeMax = 5;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::ClipState& state() const;
  void PlayForward();
  void PlayAfter(float minDelay, float maxDelay);

  // The clip's own; while this component is enabled the clip plays once at a time.
  engine::WrapMode wrapMode = engine::WrapMode::Default;
  Task delayCall;
};

enum class AnimationSequenceEventType { Start = 0, AtTime = 1, Interval = 2, Finish = 3 };
enum class AnimationSequenceEventAction { Handle = 0, Sound = 1 };

// Starts the default clips of several players together, each after its own delay, and calls back
// once when the last of them has ended.
class AnimationSequence : public engine::Component {
 public:
  struct SequenceItem {
    // With its delay.
    float duration() const;

    engine::Ref<engine::ClipPlayer> anim;
    float delay = 0;
    // Notes for whoever owns the sequence, which itself does not act on them.
    AnimationSequenceEventType eventType = AnimationSequenceEventType::Start;
    AnimationSequenceEventAction eventAction = AnimationSequenceEventAction::Handle;
    std::string eventName;
    std::string eventSound;
    float eventInterval = 0;
    float eventAtTime = 0;
  };

  float duration() const;
  bool isPlaying() const;

  void Play(const engine::Callback<>& onEnd = {});
  void Stop();

  // Replaces a pending play of the same player.
  void AddDelayPlay(engine::ClipPlayer& anim, float delay);
  void RemoveDelayPlay(engine::ClipPlayer& anim);
  // Runs once, at the clip's next end.
  void AddEvent(engine::ClipState& clip, const engine::Callback<>& onEvent);
  // Drops every event of the clip.
  void RemoveEvent(engine::ClipState& clip);
  void OnAnimationEvent(engine::ClipState& clip);

  bool autoPlay = true;
  std::vector<SequenceItem> items;

 protected:
  void OnFirstFrame() override;

 private:
  // The keys only tell the entries apart and are never followed.
  std::map<const engine::ClipPlayer*, Task> delays;
  std::map<const engine::ClipState*, engine::Callback<>> events;
  bool hasPlayed = false;
};

}  // namespace Jorvu
