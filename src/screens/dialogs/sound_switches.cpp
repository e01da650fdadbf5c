/*
 * Ties three toggles to stored settings, which each toggle shows first and then flips on every
 * change.
 */
#include "screens/dialogs/sound_switches.h"

#include <any>

#include "game_data/game_data.h"
#include "services/vibration/vibration_control.h"

namespace {

void Bind(engine::Toggle& toggle, std::string_view key, engine::Callback<bool> onChange) {
  // The handlers flip the setting instead of storing the toggle's state, so the two must start out
  // equal. The listener is added afterwards, so that showing the value can't flip it.
  toggle.SetValue(std::any_cast<bool>(GameData::instance().GetData(key)->Value()), false);
  toggle.onChange.Add(std::move(onChange));
}

}  // namespace

void SoundSwitches::BindSwitches() {
  Bind(*btnSFX, DataKey::SETTING_USE_SFX, [] { GameData::instance().ToggleSFX(); });
  Bind(*btnBGM, DataKey::SETTING_USE_BGM, [] { GameData::instance().ToggleBGM(); });
  Bind(*btnVIBRATE, DataKey::SETTING_USE_VIBRATE, [](bool isOn) {
    GameData::instance().ToggleVIBRATE();
    if (isOn) Jorvu::VibrationControl::Vibrate(Jorvu::VibrationStyle::SUCCESS);
  });
}
