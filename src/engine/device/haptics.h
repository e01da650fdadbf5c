#pragma once

#include "engine/base/callback.h"

namespace engine {

enum class HapticPattern {
  Default,
  Vibration,
  LightImpact,
  MediumImpact,
  HeavyImpact,
  Selection,
  Success,
  Warning,
  Failure,
};

// Stands in for a phone's vibrator: it rumbles the connected game controllers, and does nothing
// without one. Looking for controllers can take a large part of a second, so it waits for the first
// pattern and is done, like the rumbling, on a thread of its own.
namespace Haptics {

// Replaces the pattern that is playing.
void Play(HapticPattern pattern);
void Cancel();

// Raised for each pattern, whether or not there is anything to rumble.
Event<HapticPattern>& onPlay();

}  // namespace Haptics

}  // namespace engine
