#pragma once

#include "engine/ui/sprite.h"

namespace Jorvu {

// The frame animation of birds and coins: the engine's, on unscaled time, reporting each cycle.
class WidgetSpriteAnimation : public engine::SpriteFrames {
 public:
  void ClearEventHandles() { onComplete.Clear(); }

  // An animation that does not loop has stopped by then, and a listener may restart it.
  engine::Event<> onComplete;

 protected:
  void OnCycleEnd() override { onComplete(); }
};

}  // namespace Jorvu
