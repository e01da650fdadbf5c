#pragma once

#include <string>
#include <vector>

#include "presentation/navigation/panel_base.h"
#include "screens/dialogs/sound_switches.h"

// The player's switches and language, each applied and stored at once, and the way to the games
// service's screens.
class PanelOption : public PanelBase, public SoundSwitches {
 public:
  engine::Ref<engine::Button> btnClose, btnLanguage, btnLeaderboard, btnAchievement;

 protected:
  void OnAwake() override;
  void OnStart() override;

 private:
  void OnClick_Language();
  void OnClick_Leaderboard();
  void OnClick_Achievement();

  std::vector<std::string> languages;
  // -1 when the stored code is not in the list.
  int currentLanguageIndex = -1;
};

void BuildOptionPanel(engine::SceneObject& root);
