/*
 * Plays haptic patterns for the game's vibration styles, as long as the switch kept in State is
 * on. Vibrate checks the switch and translates the style through PatternOf.
 */
#include "services/vibration/vibration_control.h"

#include "engine/base/per_run.h"
#include "engine/device/haptics.h"

namespace Jorvu::VibrationControl {
namespace {

using engine::HapticPattern;

struct State {
  bool enabled = true;
};

HapticPattern PatternOf(VibrationStyle style) {
  switch (style) {
    case VibrationStyle::VIBRATE: return HapticPattern::Vibration;
    case VibrationStyle::LIGHT: return HapticPattern::LightImpact;
    case VibrationStyle::MEDIUM: return HapticPattern::MediumImpact;
    case VibrationStyle::HEAVY: return HapticPattern::HeavyImpact;
    case VibrationStyle::SELECTION: return HapticPattern::Selection;
    case VibrationStyle::SUCCESS: return HapticPattern::Success;
    case VibrationStyle::WARNING: return HapticPattern::Warning;
    case VibrationStyle::FAILURE: return HapticPattern::Failure;
    // Takes DEFAULT as well as values outside the enum.
    default: return HapticPattern::Default;
  }
}

}  // namespace

bool enabled() { return engine::PerRun<State>().enabled; }
// Affects later Vibrate calls only; a pattern that is already playing is not cancelled here.
void SetEnabled(bool value) { engine::PerRun<State>().enabled = value; }

void Vibrate(VibrationStyle style) {
  if (enabled()) engine::Haptics::Play(PatternOf(style));
}

// Does not look at the switch, so a pattern can still be stopped after vibration is turned off.
void Cancel() { engine::Haptics::Cancel(); }

}  // namespace Jorvu::VibrationControl
