#pragma once

#include <string>
#include <string_view>

#include "engine/clip/animator.h"

namespace Jorvu {

// Plays a state of an animator's first layer and calls back once when it has run to its end, which
// a looping state never does. Between plays the animator is disabled.
class AnimatorEndListener : public engine::Component {
 public:
  bool isPlaying() const { return playing; }

  void Play(const std::string& name, engine::Callback<> onEnd);
  // The state that is named after the current clip.
  void Play(engine::Callback<> onEnd);
  void Stop();
  void SetSpeed(float speed) { anim->speed = speed; }
  // Calls back early; an event named "OnEnd" in the state's clip does this.
  void OnEnd();

  engine::Ref<engine::Animator> anim;

 protected:
  void OnFrame() override;

 private:
  void OnClipEvent(const std::string& name);

  engine::Callback<> pendingEnd;
  std::string stateName;
  bool playing = false;
};

// Queries on an animator, answering false, 0 or nothing without one. They look at the state in
// focus: the next one during a transition, else the current one.
namespace AnimatorExtension {

inline constexpr std::string_view BASE_LAYER_NAME = "Base Layer.";

bool HasParameter(const engine::Animator* animator, std::string_view name);
engine::AnimatorStateInfo GetFocusStateInfo(const engine::Animator* animator, int layer = 0);
const engine::Clip* GetFocusClipInfo(const engine::Animator* animator, int layer = 0);

bool IsPlaying(const engine::Animator* animator, int layer = 0);
bool IsPlaying(const engine::Animator* animator, std::string_view stateName, int layer = 0);
bool IsPlaying(const engine::Animator* animator, int fullPathHash, int layer);

float GetAnimatorStateLength(const engine::Animator* animator, int layer = 0);
// Of the animator's first clip, or its first of that name, on whichever layer.
float GetAnimationClipLengh(const engine::Animator* animator, int layer = 0);
float GetAnimationClipLengh(const engine::Animator* animator, std::string_view clipName,
                            int layer = 0);

float GetNormalizedTime(const engine::Animator* animator, int layer = 0);
float GetNormalizedTime(const engine::Animator* animator, int fullPathHash, int layer);
// In seconds.
float GetTime(const engine::Animator* animator, int layer = 0);
// Plays the state that is named after the clip in focus, from a normalised time.
void SetTime(engine::Animator* animator, float time, int layer = 0);

}  // namespace AnimatorExtension

}  // namespace Jorvu
