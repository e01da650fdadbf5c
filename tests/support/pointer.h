#pragma once

#include "engine/input/input.h"

namespace pointer {

// A press and its release, both handed out in the next frame.
inline void Tap(engine::Vec2 screenPoint) {
  engine::Input::Press(screenPoint);
  engine::Input::Release(screenPoint);
}

}  // namespace pointer
