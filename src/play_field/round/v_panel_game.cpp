/*
 * Runs a round from wave to wave: CreateWave clears the clock and has the model generate and the
 * view present, and OnDrawWave makes the wave live once the balloon has finished. A correct tap
 * ends in CheckNextWave. A miss, or by default a time-over, costs a life, and losing the last one
 * leads through OnGameOver to the continue offer or the result. The started flag, the pause flag,
 * the top panel and the blocker together decide whether the round counts as running. SetMode must
 * come before any use of model() or view(), which dereference pointers that start out null.
 */
#include "play_field/round/v_panel_game.h"

#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game_data/g.h"
#include "game_data/game.h"
#include "game_data/game_data.h"
#include "game_data/records/screen_keys.h"
#include "game_data/tables/game_settings.h"
#include "game_data/tables/game_util.h"
#include "game_services/analytic_helper.h"
#include "play_field/birds/bird_item.h"
#include "play_field/birds/template_pool.h"
#include "play_field/items/items.h"
#include "play_field/round/widget_balloon.h"
#include "presentation/tween/tween_engine_util.h"
#include "services/vibration/vibration_control.h"
#include "storage/achievement/achieve_control.h"
#include "storage/messaging/event_bus.h"

using namespace Jorvu;

namespace {

constexpr engine::Tweens::Shake kMissShake{
    .seconds = 0.4f, .strength = 11, .vibrato = 90, .randomness = 60, .fadeOut = false};

}  // namespace

void VPanelGame::OnAwake() {
  Game::SetContinueCount(0);
  Game::SetContinuedByAd(false);
  EventBusExtension::BindUntilDestroy<GameEventType>(
      object(), engine::Callback<GameEventType>(this, &VPanelGame::OnGameEvent));
  balloon->ChangeState(BalloonState::NONE);
  widTop->SetActive(false);
}

void VPanelGame::OnGameEvent(GameEventType event) {
  if (event == GameEventType::AppPause || event == GameEventType::GamePause) isPaused = true;
  if (event == GameEventType::AppResume || event == GameEventType::GameResume) isPaused = false;
}

void VPanelGame::BeforeShow(bool visible) {
  PanelBase::BeforeShow(visible);
  if (modeView) modeView->OnBeforeShow(visible);
}

void VPanelGame::AfterHide(bool visible) {
  if (modeView) modeView->OnAfterHide(visible);
}

FieldView::Stage VPanelGame::StageWith(std::vector<engine::Ref<engine::SceneObject>> holders) {
  return {this,      navigationController, std::move(holders), widGround,
          animReady, animPresent,          animFootPrint};
}

// The model and the view are stored before the items are initialised, because the items receive
// this game and can reach both through it.
void VPanelGame::SetMode(std::unique_ptr<IModeModel> newModel, std::unique_ptr<IModeView> newView) {
  modeModel = std::move(newModel);
  modeView = std::move(newView);
  InitItems({itemLife, itemTime, itemEraser});
  ResetItems();
}

// An empty panel type means that there is no tutorial, so InitGame runs at once, inside this call.
// Otherwise it runs when the tutorial panel closes.
void VPanelGame::CheckTutorial(const std::string& panelType) {
  if (panelType.empty() || GameData::instance().IsTutorialClear(panelType)) return InitGame();
  navigationController->PushPanel(panelType).onClose.AddOnce({this, &VPanelGame::InitGame});
}

void VPanelGame::BeginGame(engine::Callback<> onClickPause) {
  const std::string bird = std::to_string(GameData::instance().GetSelectedCharacter());
  Achievement::AchieveControl::instance().Incr("play", {}, bird, false, 1, false);
  btnPause->onClick.Add(std::move(onClickPause));
  widTop->SetActive(true);
}

void VPanelGame::Pause() {
  AnalyticHelper::ReportButtonAction(AnalyticHelper::EventNames::INGAME_ACTION, "pause");
  navigationController->PushPanel(PanelType::PAUSE);
}

void VPanelGame::SetWaveInPlay(bool inPlay) {
  G::SetUsePausePanel(inPlay);
  Game::SetStarted(inPlay);
}

void VPanelGame::WaitThen(float seconds, engine::Callback<> next) {
  navigationController->ToggleBlockerPanel(true, this);
  wait.Kill();
  wait =
      TweenEngineUtil::DelayCall(seconds, {this, [this, next] {
                                             // The blocker comes down before the next step runs,
                                             // so a step that raises it again, as CreateWave does,
                                             // keeps it up.
                                             navigationController->ToggleBlockerPanel(false, this);
                                             next();
                                           }});
}

// Waves

void VPanelGame::CreateWave() {
  SetWaveInPlay(true);
  navigationController->ToggleBlockerPanel(true, this);
  ResetClock();
  started = false;
  // GenerateData has to run before UpdateTime below, which divides by the duration of the new
  // wave. Until OnDrawWave has finished, started stays false and the blocker stays up, so the
  // clock stands still.
  view().DrawWave(model().GenerateData(GameData::instance().GetWave()),
                  {this, &VPanelGame::OnDrawWave});
  balloon->ChangeState(BalloonState::NONE);
  ResetItems();
  UpdateTime();
  UpdateItems();
}

void VPanelGame::OnDrawWave() {
  // The wave goes live only at the end of the FIND clip. Since started is set before UpdateItems,
  // the items already see a live wave when they decide whether to show.
  balloon->ChangeState(BalloonState::FIND, {this, [this] {
                                              started = true;
                                              UpdateItems();
                                              navigationController->ToggleBlockerPanel(false, this);
                                            }});
}

void VPanelGame::CheckNextWave() {
  SetWaveInPlay(false);
  // With 1 target left the wave simply goes on, started stays true and the clock is not reset.
  // With 0 left the round stops being live before the next wave or the result is asked for.
  if (view().remainQUnits() > 0) return;
  started = false;
  model().hasNextWave() ? NextWave() : OpenResult();
}

// The clock

bool VPanelGame::isRunning() const {
  return started && !isPaused && navigationController->IsTopPanel(this) &&
         !navigationController->isOpenedBlocker();
}

// The share of time left: a limit of 30 with 12 elapsed gives 0.6. A limit of 0 gives 1, which
// avoids the division. The result is not clamped, so a frame that oversteps the limit gives a
// value slightly below 0.
float VPanelGame::timeRemain() const {
  const float duration = model().duration();
  return duration > 0 ? (duration - elapsedTime) / duration : 1;
}

void VPanelGame::ResetClock() { elapsedTime = playTime = lastFailedTime = extraTimeDuration = 0; }

// Leaves playTime and lastFailedTime alone, so the cool-down after a miss is not disturbed. Going
// back to FIND also rearms the hurry-up warning.
void VPanelGame::ResetTimer(float elapsed, float extraTime) {
  elapsedTime = elapsed;
  extraTimeDuration = extraTime;
  UpdateTime();
  balloon->ChangeState(BalloonState::FIND);
}

void VPanelGame::UpdateTime() {
  barTimer->SetValue(timeRemain());
  // The check of the balloon's state makes the warning fire once on entering the last stretch.
  // Without it, the event and the clip would start over on every frame.
  if (timeRemain() < GameSettings::instance().hurryUpScale &&
      balloon->state != BalloonState::HURRY_UP) {
    EventBus::Dispatch(GameEventType::E_TimeAlmost);
    balloon->ChangeState(BalloonState::HURRY_UP);
  }
}

void VPanelGame::CheckTime(float deltaTime) {
  // While extra time lasts, elapsedTime stands still. The frame that uses it up adds nothing to
  // the clock: with 0.01 left and a step of 0.016, the effect goes off and elapsedTime moves again
  // from the next call.
  if (extraTimeDuration > 0) {
    UpdateTime();
    extraTimeDuration -= deltaTime;
    if (extraTimeDuration <= 0) itemTime->ToggleEffect(false);
    return;
  }
  elapsedTime += deltaTime;
  UpdateTime();
  elapsedTime >= model().duration() ? PerformTimeOverAction() : UpdateItems();
}

// Taps

void VPanelGame::ShowScore(const engine::SceneObject& target, int score) {
  ScorePopup& popup = TemplatePool::instance().SpawnHudScore(*widGround);
  popup.object().SetPosition(target.position());
  popup.Init(score);
}

void VPanelGame::OnFindCorrectBird(BirdItem& cell, bool hasCoin) {
  lastFailedTime = 0;
  cell.ShowMark();
  // Score and coins are settled before PerformCorrectAction, which may start the next wave and so
  // replace the target and the elapsed time they are computed from.
  IncrFindBirdScore(cell.object());
  if (hasCoin) IncrFindBirdCoin(cell);
  PerformCorrectAction();
}

void VPanelGame::IncrFindBirdScore(const engine::SceneObject& target) {
  const int score = model().CalcScore(view(), elapsedTime);
  GameData::instance().IncrScore(score);
  ShowScore(target, score);
}

void VPanelGame::IncrFindBirdCoin(BirdItem& cell) {
  // The reward is looked up by the model's target, not by the tapped cell. A target with no entry,
  // or with a reward of 0, shows no coins.
  const auto reward = Constants::FIND_REWARDS.find(model().qUnit().id);
  if (reward != Constants::FIND_REWARDS.end() && reward->second > 0)
    cell.ShowCoins(reward->second, true);
}

void VPanelGame::PerformCorrectAction() {
  EventBus::Dispatch(GameEventType::E_ClickCorrect);
  VibrationControl::Vibrate(VibrationStyle::SUCCESS);
  balloon->ChangeState(BalloonState::GOOD);
  CheckNextWave();
}

void VPanelGame::OnFindCoinBird(BirdItem& cell) {
  lastFailedTime = 0;
  EventBus::Dispatch(GameEventType::E_ClickCoin);
  cell.ShowMark();
  IncrCoinBirdScore(cell.object());
  // The blocker makes isRunning false, so the clock waits while the treasure is shown. This method
  // leaves it up, and a coin bird does not go through CheckNextWave.
  navigationController->ToggleBlockerPanel(true, this);
  cell.ShowTreasure(GameUtil::GetTreasure());
}

void VPanelGame::IncrCoinBirdScore(const engine::SceneObject& target) {
  // Grows with the wave: a setting of 50 gives 150 in wave 3.
  const int score = GameSettings::instance().coinBirdScore * GameData::instance().GetWave();
  GameData::instance().IncrScore(score);
  ShowScore(target, score);
}

void VPanelGame::OnFindWrongBird(BirdItem& cell) {
  // Taps soon after a counted miss are undone and cost nothing. With a cool-down of 0.5 and a miss
  // at 4.0, a tap at 4.3 is reverted and one at 4.5 counts. It is measured in playTime because a
  // miss sets elapsedTime back to 0. A reverted tap does not prolong the cool-down.
  if (lastFailedTime > 0 && playTime < lastFailedTime + GameSettings::instance().failCooltime) {
    return cell.RevertActive();
  }
  lastFailedTime = playTime;
  cell.ShowMark();
  PerformWrongAction();
}

void VPanelGame::LoseLife() {
  EventBus::Dispatch(GameEventType::E_ClickWrong);
  VibrationControl::Vibrate(VibrationStyle::FAILURE);
  if (const auto* camera = engine::Camera::ForLayer(object().layer)) {
    engine::Tweens::ShakePosition(camera->object(), kMissShake);
  }
  GameData::instance().IncrLife(-1);
  UpdateLife();
}

void VPanelGame::UpdateLife() { itemLife->UpdateStatus(); }

void VPanelGame::PerformWrongAction() {
  LoseLife();
  if (GameData::instance().GetLife() > 0) {
    // The player gets the full time again after a miss, and any extra time still running is kept.
    ResetTimer(0, extraTimeDuration);
    UpdateItems();
    return;
  }
  balloon->ChangeState(BalloonState::NONE);
  // Cleared before the wait, so the round is no longer live while the result is delayed.
  started = false;
  WaitThen(GameSettings::instance().delayResult, {this, &VPanelGame::OnGameOver});
}

// The end of a game

void VPanelGame::OnGameOver() {
  EventBus::Dispatch(GameEventType::E_Dead);
  started = false;
  HideItems();
  PerformGameOverAction();
}

void VPanelGame::CheckContinue() {
  const GameSettings& settings = GameSettings::instance();
  // A maximum of 0 or less means no limit. With a maximum of 2, counts 0 and 1 still allow an
  // offer and 2 goes to the result, as does a score below the minimum.
  const bool hasContinueLeft =
      settings.continueMaxCount <= 0 || Game::continueCount() < settings.continueMaxCount;
  hasContinueLeft&& GameData::instance().GetScore() >= settings.continueMinScore ? OpenContinue()
                                                                                 : OpenResult();
}

void VPanelGame::OpenContinue() {
  SetWaveInPlay(false);
  navigationController->PushPanel(PanelType::CONTINUE)
      .onClose.Add({this, &VPanelGame::OnClosed_Continue});
}

void VPanelGame::OnClosed_Continue(bool continued) { continued ? ContinueWave() : OpenResult(); }

// The wave number is not advanced here, so the model generates again for the number that GameData
// holds, with fresh lives and a cleared clock.
void VPanelGame::ContinueWave() {
  GameData::instance().ResetLife(GameSettings::instance().continueLife);
  CreateWave();
}

// Items

void VPanelGame::InitItems(std::vector<engine::Ref<IItem>> list) {
  items = std::move(list);
  for (const auto& item : items) item->Init(*this);
}

void VPanelGame::ResetItems() {
  for (const auto& item : items) item->Reset();
  // Visibility is refreshed only after all items have been reset.
  UpdateItems();
}

void VPanelGame::UpdateItems() {
  for (const auto& item : items) item->ToggleActive();
}

void VPanelGame::HideItems() {
  for (const auto& item : items) item->Hide();
}

void VPanelGame::UpdateItemCooltimes(float deltaTime) {
  for (const auto& item : items) item->UpdateTime(deltaTime);
}

void VPanelGame::ShowDisableGuide(const IItem& item) {
  for (const auto& other : items) other->ToggleDisableGuide(other == &item);
}

// Call this only during a live wave: closing the shop sets started to true whatever it was before.
void VPanelGame::OpenShop() {
  started = false;
  navigationController->PushPanel(PanelType::SHOP, PanelBackdropType::Black)
      .onClose.Add({this, &VPanelGame::OnClosed_Shop});
}
