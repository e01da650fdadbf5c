#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clip/clip.h"
#include "engine/scene/component.h"

namespace engine {

// What an animator's layer is doing; all zero when it is in no state.
struct AnimatorStateInfo {
  // Animator::Hash of the layer's name, a dot and the state's name.
  int fullPathHash = 0;
  float length = 0;
  // Keeps growing past 1, also in a state that does not loop.
  float normalizedTime = 0;
  bool loop = false;
};

// Layers of named states, each showing one clip on game time. A layer starts in its first state,
// stays in a state until told otherwise, and poses the object after the layers before it.
class Animator : public Component {
 public:
  struct State {
    std::string name;
    std::string clip;
  };
  struct Layer {
    std::string name;
    std::vector<State> states;
  };

  std::vector<Layer> layers{{"Base Layer", {}}};
  // Named values that scripts share through the animator.
  std::map<std::string, float, std::less<>> parameters;
  float speed = 1;
  // The events written in the clip of a layer's current state, by name.
  Event<const std::string&> onEvent;

  static int Hash(std::string_view fullPath);

  // These throw std::out_of_range for an unknown layer or state.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
  // Both states run, the new one showing more and more, until the seconds have passed.
  void CrossFade(std::string_view state, float seconds, int layer = 0);

  bool IsInTransition(int layer) const { return PlaybackOf(layer).next.has_value(); }
  AnimatorStateInfo GetCurrentStateInfo(int layer) const;
  AnimatorStateInfo GetNextStateInfo(int layer) const;
  // Null where the matching state information is empty.
  const Clip* GetCurrentClip(int layer) const;
  const Clip* GetNextClip(int layer) const;
  // The clips of all states, layer by layer.
  std::vector<const Clip*> allClips() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Position {
    const Clip* clip;
    int fullPathHash;
    float time;
  };
  struct Playback {
    std::optional<Position> current, next;
    float faded = 0;
    float fadeSeconds = 0;
  };

  static AnimatorStateInfo InfoOf(const std::optional<Position>& position);
  Position Enter(std::string_view state, int layer) const;
  Playback& PlaybackOf(int layer) const;
  void Advance();
  void Show(const Playback& playback);

  // Filled in when a layer is first asked about, since the template sets `layers` late.
  mutable std::map<int, Playback> playbacks;
};

}  // namespace engine
