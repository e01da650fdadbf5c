#pragma once

namespace Jorvu {

enum class VibrationStyle {
  DEFAULT = 0,
  VIBRATE = 1,
  LIGHT = 2,
  MEDIUM = 3,
  HEAVY = 4,
  SELECTION = 5,
  SUCCESS = 6,
  WARNING = 7,
  FAILURE = 8,
};

// The game's haptic feedback, behind one switch that follows the player's vibration setting.
namespace VibrationControl {

// On when a run starts.
bool enabled();
void SetEnabled(bool value);

// An unknown style plays the default pattern.
void Vibrate(VibrationStyle style);
void Cancel();

}  // namespace VibrationControl

}  // namespace Jorvu
