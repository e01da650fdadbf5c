#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/timing/task.h"
#include "engine/clip/clip_player.h"

namespace Jorvu {

// Plays a clip, switching its own object on for it, and calls back once at the clip's end. A play
// without a callback keeps one that an interrupted play left behind, and a play without a speed
// keeps the clip's. The forms without a name play the player's default clip.
class AnimationEndListener : public engine::Component {
 public:
  // What happens to the object at the end of every clip, after the callback.
  enum class ActionPreset { None = 0, Deactivate = 1, Destroy = 2 };

  // For templates: adds a clip player with these clips, the first as its default, and a listener.
  static AnimationEndListener& AddTo(engine::SceneObject& object, std::vector<std::string> clips,
                                     ActionPreset onEndAction = ActionPreset::None);

  engine::ClipPlayer* targetAnimation() const { return anim; }
  const std::string& targetClip() const { return clip; }
  const std::string& lastPlayedClip() const { return lastPlayed; }
  // Of the default clip.
  float duration() const { return anim->defaultState().length(); }
  bool isPlaying() const;

  void Play(engine::Callback<> onEnd = {}, std::optional<float> speed = {});
  void Play(const std::string& name, engine::Callback<> onEnd = {},
            std::optional<float> speed = {});
  // After a delay in game time, during which the object stays as it is.
  void Play(float delay, engine::Callback<> onEnd, float speed = 1);
  void Play(float delay, const std::string& name, engine::Callback<> onEnd, float speed = 1);
  // Calls back after the last clip; at once when there is none.
  void PlaySequence(const std::vector<std::string>& names, engine::Callback<> onEnd,
                    float speed = 1);
  void PlaySequence(float delay, const std::vector<std::string>& names, engine::Callback<> onEnd,
                    float speed = 1);
  // From a progress between 0 and 1.
  void Resume(float progress, engine::Callback<> onEnd, float speed = 1);
  void Resume(float progress, const std::string& name, engine::Callback<> onEnd, float speed = 1);

  // Nothing follows: no callback, no preset, no further clip.
  void Stop();
  void KillDelayCall();
  // The clip in progress becomes the sequence's last.
  void KillSequence() { sequence.clear(); }

  // Replaces every event of the state.
  void AddEndEventTo(engine::ClipState& state, engine::Callback<> onEnd);
  void OnEnd();

  engine::Ref<engine::ClipPlayer> anim;
  // The name of the listener's own clip, if it has one.
  std::string clip;
  ActionPreset onEndAction = ActionPreset::None;

 protected:
  void OnDestroy() override;

 private:
  std::string DefaultClipName() const { return anim ? anim->defaultClipName() : ""; }
  void Start(float progress, const std::string& name, engine::Callback<> onEnd,
             std::optional<float> speed);
  void PlayNext(float delay, const engine::Callback<>& onEnd, float speed);

  std::string lastPlayed;
  engine::Callback<> pendingEnd;
  Task delayCall;
  std::deque<std::string> sequence;
};

}  // namespace Jorvu
