/*
 * Handles the options screen, where each click is reported to analytics before it takes effect.
 * OnAwake looks up the current language in the list of codes, and OnClick_Language steps on from
 * that index.
 */
#include "screens/title/panel_option.h"

#include <algorithm>

#include "game_services/analytic_helper.h"
#include "game_services/social_helper.h"
#include "storage/language/language_settings.h"

using namespace Jorvu;
using AnalyticHelper::OptionActions;

namespace {

void Report(OptionActions button) {
  AnalyticHelper::ReportButtonAction(AnalyticHelper::EventNames::OPTION_ACTION, button);
}

}  // namespace

void PanelOption::OnAwake() {
  BindSwitches();
  languages = LanguageSettings::GetLanguageCodes();
  const auto found =
      std::find(languages.begin(), languages.end(), LanguageSettings::GetLanguageCode());
  // A code that is not in the list leaves the index at -1, so the first click on the language
  // button picks entry 0.
  if (found != languages.end()) currentLanguageIndex = static_cast<int>(found - languages.begin());
}

void PanelOption::OnStart() {
  btnClose->onClick.Add({this, [this] { Close(); }});
  btnLanguage->onClick.Add({this, &PanelOption::OnClick_Language});
  btnLeaderboard->onClick.Add({this, &PanelOption::OnClick_Leaderboard});
  btnAchievement->onClick.Add({this, &PanelOption::OnClick_Achievement});
}

void PanelOption::OnClick_Language() {
  Report(OptionActions::language);
  // Wraps round after the last language: with three codes, index 2 goes to 3 and then back to 0.
  // With an empty list, at() below throws.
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
