/*
 * Carries a single-player game from wave to wave. InitGame creates the first wave and OnFrame
 * advances the clock and the item cooldowns while the game runs; after a find, NextWave waits,
 * RewardFind shows what was won, and CreateWave_ goes on. Each OnStart sets the model and view
 * before the game can begin, because the finds and rewards read the model.
 */
#include "screens/game/panel_game_single.h"

#include "engine/base/time.h"
#include "game_data/game.h"
#include "game_data/game_data.h"
#include "game_data/records/screen_keys.h"
#include "game_data/tables/game_settings.h"
#include "game_services/achieve_helper.h"
#include "game_services/analytic_helper.h"
#include "play_field/modes/mode_single_f3.h"
#include "play_field/modes/mode_single_f3b.h"
#include "play_field/modes/mode_single_fm.h"
#include "play_field/round/widget_balloon.h"
#include "screens/result/reward_panels.h"

void VPanelGameSingle::OnAwake() {
  TEST_lblTime->object().SetActive(false);
  VPanelGame::OnAwake();
}

void VPanelGameSingle::InitGame() {
  BeginGame({this, &VPanelGameSingle::OnClick_Pause});
  AnalyticHelper::ReportGameStart(static_cast<int>(Game::mode()));
  CreateWave();
}

void VPanelGameSingle::OnFrame() {
  if (!isRunning()) return;
  const float deltaTime = engine::Time::deltaTime();
  UpdateTime(deltaTime);
  UpdateItemCooltimes(deltaTime);
  CheckTime(deltaTime);
}

void VPanelGameSingle::PerformCorrectAction() {
  // Counted before the base goes on, so the id is still that of the bird just found.
  GameData::instance().IncrFoundBird(model().qUnit().id, 1);
  VPanelGame::PerformCorrectAction();
}

void VPanelGameSingle::OpenTreasure(const TreasureData& treasure) {
  navigationController->PushPanel<PanelTreasure>(PanelType::TREASURE).Init(treasure);
}

void VPanelGameSingle::NextWave() {
  HideItems();
  WaitThen(GameSettings::instance().delayNextWave, {this, &VPanelGameSingle::RewardFind});
}

void VPanelGameSingle::RewardFind() {
  const UnitData found = model().qUnit();
  const std::vector<int> newBirds = AchieveHelper::SetFound(found.gid, found.lev);
  const engine::Callback<> next(this, &VPanelGameSingle::CreateWave_);
  // False means that no reward panel will call next, so it is called here. Without that the game
  // would stay stuck between two waves.
  if (!AchieveHelper::OpenRewardFeedback(*navigationController, newBirds, next)) next();
}

void VPanelGameSingle::CreateWave_() {
  // Raises the wave number before the wave is made. InitGame skips this step, so the first wave
  // keeps the starting number.
  GameData::instance().NextWave();
  CreateWave();
}

void VPanelGameSingle::OpenResult() {
  SetWaveInPlay(false);
  AnalyticHelper::ReportGameEnd(static_cast<int>(Game::mode()), GameData::instance().GetWave());
  navigationController->PushPanel(PanelType::RESULT);
}

void PanelGameSingle::OnStart() {
  balloon->Init(true);
  const FieldView::Stage stage = StageWith({widTargetRoot});
  if (Game::mode() == GameMode::SingleF3) {
    SetMode(std::make_unique<ModeModel_SingleF3>(), std::make_unique<ModeView_SingleF3>(stage));
    InitGame();
  } else {
    SetMode(std::make_unique<ModeModel_SingleF1>(), std::make_unique<ModeView_SingleF1>(stage));
    // Doesn't call InitGame as the other modes do: the start is left to CheckTutorial, so that a
    // tutorial can come first.
    CheckTutorial(PanelType::TUTORIAL);
  }
}

void PanelGameSingleF3B::OnStart() {
  SetMode(std::make_unique<ModeModel_SingleF3B>(),
          std::make_unique<ModeView_SingleF3B>(StageWith(widTargetRoots)));
  InitGame();
}

void PanelGameSingleFM::OnStart() {
  SetMode(std::make_unique<ModeModel_SingleFM>(),
          std::make_unique<ModeView_SingleFM>(StageWith(widTargetRoots)));
  InitGame();
}
