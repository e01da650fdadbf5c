#pragma once

#include <string>
#include <vector>

#include "presentation/navigation/panel_base.h"

// The player's switches and language, each applied and stored at once, and the way to the games
// service's screens.
class PanelOption : public PanelBase {
 public:
  engine::Ref<engine::Button> btnClose, btnLanguage, btnLeaderboard, btnAchievement;
  engine::Ref<engine::Toggle> btnSFX, btnBGM, btnVIBRATE;

 protected:
  void OnAwake() override;
  void OnStart() override;

 private:
  void OnChange_VIBRATE(bool isOn);
  void OnClick_Language();
  void OnClick_Leaderboard();
  void OnClick_Achievement();

  std::vector<std::string> languages;
  // -1 when the stored code is not in the list.
  int currentLanguageIndex = -1;
};

void BuildOptionPanel(engine::SceneObject& root);
