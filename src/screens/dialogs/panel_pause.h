#pragma once

#include "presentation/navigation/panel_base.h"
#include "screens/dialogs/sound_switches.h"

// Pauses a game, which hears of it through GamePause and, once the panel has closed, GameResume.
// Its exit leaves the game without a result.
class PanelPause : public PanelBase, public SoundSwitches {
 public:
  engine::Ref<engine::Button> btnExit, btnResume;

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnAfterClosing() override;

 private:
  // Also what a tap outside the panel does.
  void OnClick_Resume();
  void OnClick_Exit() { navigationController->ChangeSceneToTitle(); }
};

void BuildPausePanel(engine::SceneObject& root);
