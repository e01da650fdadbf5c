/*
 * Checks which haptic patterns are played for plain styles, clicks, toggles and tweens. The
 * fixture listens to the play event and appends each pattern to one list. Tests trigger a player
 * component, let time pass and count the pulses, which empties the list for the next check.
 */
#include "engine/device/haptics.h"
#include "engine/ui/controls.h"
#include "services/vibration/vibration_play_ui.h"
#include "support/engine_test.h"

namespace Jorvu {
namespace {

using engine::HapticPattern;
using Trigger = VibrationPlayUI::Trigger;

class VibrationTest : public EngineTest {
 protected:
  VibrationTest() {
    engine::Haptics::onPlay().Add(
        {this, [this](HapticPattern pattern) { played.push_back(pattern); }});
  }

  VibrationPlayUI& NewPlayer(Trigger trigger) {
    auto& player = NewObject().Add<VibrationPlayUI>();
    player.trigger = trigger;
    return player;
  }

  size_t PulsesWithin(double seconds) {
    Wait(seconds);
    return std::exchange(played, {}).size();
  }

  std::vector<HapticPattern> played;
};

TEST_F(VibrationTest, StylesPlayTheirPatternsOnlyWhileSwitchedOn) {
  VibrationControl::Vibrate(VibrationStyle::FAILURE);
  // A value outside the known styles falls back to the default pattern.
  VibrationControl::Vibrate(VibrationStyle{42});
  VibrationControl::SetEnabled(false);
  VibrationControl::Vibrate(VibrationStyle::SUCCESS);
  EXPECT_EQ(played, (std::vector{HapticPattern::Failure, HapticPattern::Default}));
}

TEST_F(VibrationTest, ASeriesEndsWithItsCountOrWithItsComponent) {
  VibrationPlayUI& player = NewPlayer(Trigger::OnClick);
  player.repeat = true;
  player.repeatDuration = 0.2f;
  // With pulses 0.2 seconds apart, 3 gives three, -1 gives one, and 0 repeats without end: 0, 0.2,
  // 0.4, 0.6, 0.8 and 1.0 make six within 1.1 seconds. The endless series comes last because the
  // disabling below needs one still running.
  for (const auto& [amount, pulses] : {std::pair{3, 3u}, {-1, 1u}, {0, 6u}}) {
    player.repeatAmount = amount;
    player.OnClick();
    EXPECT_EQ(PulsesWithin(1.1), pulses);
  }
  player.SetEnabled(false);
  EXPECT_EQ(PulsesWithin(1), 0u);
}

TEST_F(VibrationTest, ALaterClickReplacesADelayedOneAndADisabledButtonIsStill) {
  VibrationPlayUI& player = NewPlayer(Trigger::OnClick);
  player.eventDelay = 0.5f;
  // The first click is due at 0.5 seconds and the second, made at 0.4, at 0.9. Silence up to 0.8
  // shows that the first was dropped.
  for (int click = 0; click < 2; ++click) {
    player.OnClick();
    EXPECT_EQ(PulsesWithin(0.4), 0u);
  }
  EXPECT_EQ(PulsesWithin(1), 1u);

  player.object().Add<engine::Button>().SetInteractable(false);
  // passCheckEnabled lets the click through although the button is not interactable.
  for (const bool pass : {false, true}) {
    player.passCheckEnabled = pass;
    player.OnClick();
    EXPECT_EQ(PulsesWithin(1), size_t{pass});
  }
}

TEST_F(VibrationTest, ItFollowsAToggleAndATween) {
  VibrationPlayUI& onToggle = NewPlayer(Trigger::OnChange);
  onToggle.checkChangedValue = true;
  auto& toggle = onToggle.object().Add<engine::Toggle>();
  NewPlayer(Trigger::OnUITweenEnd).object().Add<engine::TweenScale>().duration = 0.5f;
  // The tween lasts 0.5 seconds, so its pulse falls in the second wait.
  EXPECT_EQ(PulsesWithin(0.4), 0u);
  EXPECT_EQ(PulsesWithin(0.4), 1u);
  // With checkChangedValue set to true, switching on pulses and switching off does not.
  for (const bool value : {true, false}) {
    toggle.SetValue(value);
    EXPECT_EQ(PulsesWithin(0), size_t{value});
  }
}

}  // namespace
}  // namespace Jorvu
