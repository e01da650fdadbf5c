#pragma once

#include "engine/ui/label.h"
#include "play_field/modes/field_view.h"
#include "play_field/round/v_panel_game.h"

// A single-player game, whatever its mode: it runs the clock, counts each find towards new birds,
// shows those between the waves, and ends in the result.
class VPanelGameSingle : public VPanelGame {
 public:
  void OpenTreasure(const TreasureData& treasure) override;

  // A developer's read-out, which stays hidden.
  engine::Ref<engine::Label> TEST_lblTime;

 protected:
  void OnAwake() override;
  void OnFrame() override;
  void InitGame() override;
  void PerformCorrectAction() override;
  void NextWave() override;
  void OpenResult() override;

 private:
  void OnClick_Pause() { Pause(); }
  void RewardFind();
  void CreateWave_();
};

// The default mode, which begins with the tutorial until that is done, or the three-copies mode.
class PanelGameSingle : public VPanelGameSingle {
 protected:
  void OnStart() override;
};

class PanelGameSingleF3B : public VPanelGameSingle {
 public:
  std::vector<engine::Ref<engine::SceneObject>> widTargetRoots;

 protected:
  void OnStart() override;
};

class PanelGameSingleFM : public VPanelGameSingle {
 public:
  // The answer buttons.
  std::vector<engine::Ref<engine::SceneObject>> widTargetRoots;

 protected:
  void OnStart() override;
};

void BuildGameSingleScene(engine::SceneObject& root);
void BuildGameSingleF3BScene(engine::SceneObject& root);
void BuildGameSingleFMScene(engine::SceneObject& root);
