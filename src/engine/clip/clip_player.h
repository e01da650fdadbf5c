#pragma once

#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clip/clip.h"
#include "engine/scene/component.h"

namespace engine {

// One player's own view of a clip.
struct ClipState {
  explicit ClipState(const Clip& clip) : clip(clip), wrapMode(clip.wrapMode), events(clip.events) {}

  const std::string& name() const { return clip.name; }
  float length() const { return clip.length; }
  void SetNormalizedTime(float progress) { time = progress * length(); }
  // Drops onEnd too.
  void ClearEvents();

  const Clip& clip;
  // Keeps growing while a clip loops; back at 0 once the clip has stopped.
  float time = 0;
  // Negative plays backwards.
  float speed = 1;
  WrapMode wrapMode;
  std::vector<ClipEvent> events;
  // Each time the play reaches the end that it is heading for, with the last pose shown. A clip
  // that plays once has stopped by then.
  Callback<> onEnd;
};

// Plays clips on its object and the objects below it, one at a time and on game time. Switching the
// object off stops the clip without ending it.
class ClipPlayer : public Component {
 public:
  // The clips it is meant to play. Any other clip joins them when it is first asked for.
  std::vector<std::string> clips;
  // The first of `clips` when empty.
  std::string defaultClip;
  bool playOnEnable = false;
  // The events written in the clips, by name.
  Event<const std::string&> onEvent;

  const std::string& defaultClipName() const;
  // All that it has a state for, in order.
  std::vector<std::string> clipNames();
  // Null when the player does not have the clip.
  ClipState* FindState(std::string_view name);
  // Throws AssetError when no clip has the name. A state lives as long as its player.
  ClipState& State(std::string_view name);
  ClipState& defaultState() { return State(defaultClipName()); }

  // Goes on from the state's time, and shows that pose at once. Another clip that was playing
  // stops. On an object that is off, the clip waits until it is on.
  void Play(std::string_view name);
  void Play() { Play(defaultClipName()); }
  // Leaves the pose as it is.
  void Stop();
  bool isPlaying() const { return current != nullptr; }
  bool IsPlaying(std::string_view name) const { return current && current->name() == name; }
  // Shows the pose at the state's time without playing.
  void Sample(std::string_view name);

  // One line for each clip that is missing, and for each track that finds nothing to animate.
  std::vector<std::string> FindProblems() const;

 protected:
  void OnEnable() override;
  void OnDisable() override { Stop(); }

 private:
  void AddListedStates();
  void Advance();
  void RaiseEvents(const ClipState& state, float from, float to);

  std::list<ClipState> states;
  ClipState* current = nullptr;
  // Tells a step that one of its callbacks has played or stopped something.
  int playCount = 0;
  int startedInFrame = 0;
  bool atStart = false;
};

}  // namespace engine
