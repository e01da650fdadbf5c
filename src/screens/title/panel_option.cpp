#include "screens/title/panel_option.h"

#include <algorithm>

#include "game_data/game_data.h"
#include "game_services/analytic_helper.h"
#include "game_services/social_helper.h"
#include "services/vibration/vibration_control.h"
#include "storage/language/language_settings.h"

using namespace Jorvu;
using AnalyticHelper::OptionActions;

namespace {

void ShowSetting(engine::Toggle& toggle, const char* key) {
  const auto& setting = dynamic_cast<PropertyData<bool>&>(*GameData::instance().GetData(key));
  toggle.SetValue(setting.TypedValue(), /*notify=*/false);
}

void Report(OptionActions button) {
  AnalyticHelper::ReportButtonAction(AnalyticHelper::EventNames::OPTION_ACTION, button);
}

}  // namespace

void PanelOption::OnAwake() {
  ShowSetting(*btnSFX, DataKey::SETTING_USE_SFX);
  ShowSetting(*btnBGM, DataKey::SETTING_USE_BGM);
  ShowSetting(*btnVIBRATE, DataKey::SETTING_USE_VIBRATE);
  languages = LanguageSettings::GetLanguageCodes();
  const auto found =
      std::find(languages.begin(), languages.end(), LanguageSettings::GetLanguageCode());
  if (found != languages.end()) currentLanguageIndex = static_cast<int>(found - languages.begin());
}

void PanelOption::OnStart() {
  btnClose->onClick.Add({this, [this] { Close(); }});
  btnSFX->onChange.Add({this, [] { GameData::instance().ToggleSFX(); }});
  btnBGM->onChange.Add({this, [] { GameData::instance().ToggleBGM(); }});
  btnVIBRATE->onChange.Add({this, &PanelOption::OnChange_VIBRATE});
  btnLanguage->onClick.Add({this, &PanelOption::OnClick_Language});
  btnLeaderboard->onClick.Add({this, &PanelOption::OnClick_Leaderboard});
  btnAchievement->onClick.Add({this, &PanelOption::OnClick_Achievement});
}

void PanelOption::OnChange_VIBRATE(bool isOn) {
  GameData::instance().ToggleVIBRATE();
  if (isOn) VibrationControl::Vibrate(VibrationStyle::SUCCESS);
}

void PanelOption::OnClick_Language() {
  Report(OptionActions::language);
  if (++currentLanguageIndex >= std::ssize(languages)) currentLanguageIndex = 0;
  LanguageSettings::SetLanguageCode(languages.at(currentLanguageIndex));
}

void PanelOption::OnClick_Leaderboard() {
  Report(OptionActions::rank);
  SocialHelper::OpenLeaderboard(*navigationController);
}

void PanelOption::OnClick_Achievement() {
  Report(OptionActions::achievement);
  SocialHelper::OpenAchievement(*navigationController);
}
