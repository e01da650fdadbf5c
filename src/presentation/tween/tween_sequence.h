#pragma once

#include <vector>

#include "engine/tween/tweener.h"

namespace Jorvu {

// Plays other tweeners one after another, from the first each time it is enabled, and finishes with
// the last. Its own duration means nothing. An empty entry stops it there.
class TweenSequence : public engine::Tweener {
 public:
  static TweenSequence& Begin(engine::SceneObject& object, float duration) {
    return Tweener::Begin<TweenSequence>(object, duration);
  }

  int currentTweenIndex() const { return static_cast<int>(index); }

  std::vector<engine::Ref<engine::Tweener>> tweeners;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override {}
  void OnUpdate(float, bool) override {}

 private:
  void StartCurrent();
  void OnTweenFinished();

  size_t index = 0;
};

}  // namespace Jorvu
