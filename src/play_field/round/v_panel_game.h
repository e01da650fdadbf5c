#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "game_data/records/game_event_type.h"
#include "play_field/modes/field_view.h"
#include "play_field/round/game_interfaces.h"
#include "presentation/navigation/panel_base.h"

class EraserItem;
class LifeItem;
class TimeItem;
class WidgetBalloon;

namespace Jorvu {
class AnimationEndListener;
}

// The round controller, and the base of every game panel. It has the model generate each wave and
// the view present it, runs the clock, and turns taps into score, coins and lost lives, up to the
// continue offer. A concrete panel sets the mode, drives the clock from its frame step, and says
// what happens between waves and at the end.
//
// Whenever the round waits (for a presentation, a coin bird, the next wave) it holds the blocker.
class VPanelGame : public PanelBase, public IGame {
 public:
  UIPanelController& panel() override { return *this; }
  IModeModel& model() const override { return *modeModel; }
  IModeView& view() const override { return *modeView; }
  // False until the panel has opened.
  bool hasMode() const { return modeView != nullptr; }

  bool isStarted() const override { return started; }
  bool isRunning() const override;
  float elapsed() const override { return elapsedTime; }
  float timeRemain() const override;
  void ResetTimer(float elapsed, float extraTime) override;

  void ShowScore(const engine::SceneObject& target, int score) override;
  void OnFindCoinBird(BirdItem& cell) override;
  void OnFindCorrectBird(BirdItem& cell, bool hasCoin) override;
  void OnFindWrongBird(BirdItem& cell) override;
  void OpenTreasure(const TreasureData& /*treasure*/) override {}

  void InitItems(std::vector<engine::Ref<IItem>> list) override;
  void ResetItems() override;
  void UpdateItems() override;
  void HideItems() override;
  void UpdateItemCooltimes(float deltaTime) override;
  void ShowDisableGuide(const IItem& item) override;
  void OpenShop() override;

  void Pause();
  void OnTimeOver() { PerformTimeOverAction(); }

  // All that shows only once the game has begun: the timer, the score, the buttons.
  engine::Ref<engine::SceneObject> widTop;
  engine::Ref<engine::Button> btnPause;
  engine::Ref<engine::ProgressBar> barTimer;
  engine::Ref<Jorvu::AnimationEndListener> animReady, animPresent, animFootPrint;
  engine::Ref<engine::SceneObject> widTargetRoot;
  engine::Ref<WidgetBalloon> balloon;
  engine::Ref<engine::SceneObject> widGround;
  engine::Ref<LifeItem> itemLife;
  engine::Ref<TimeItem> itemTime;
  engine::Ref<EraserItem> itemEraser;

 protected:
  void OnAwake() override;
  void BeforeShow(bool visible) override;
  void AfterHide(bool visible) override;

  virtual void OnGameEvent(GameEventType event);
  virtual void InitGame() {}
  virtual void CreateWave();
  virtual void OnDrawWave();
  virtual void PerformCorrectAction();
  virtual void PerformWrongAction();
  virtual void PerformTimeOverAction() { PerformWrongAction(); }
  virtual void PerformGameOverAction() { CheckContinue(); }
  virtual void NextWave() {}
  virtual void OpenResult() {}
  virtual void IncrFindBirdScore(const engine::SceneObject& target);

  // The screen's parts, for a view that shows its targets in these holders.
  FieldView::Stage StageWith(std::vector<engine::Ref<engine::SceneObject>> holders);
  // Also readies the three items.
  void SetMode(std::unique_ptr<IModeModel> newModel, std::unique_ptr<IModeView> newView);
  void SetStarted(bool value) { started = value; }
  // Runs InitGame, after the tutorial panel of that type if the player has not been through it.
  void CheckTutorial(const std::string& panelType);
  // Counts the game for the achievements and shows the top bar, with this on its pause button.
  void BeginGame(engine::Callback<> onClickPause);

  void UpdateTime(float deltaTime) { playTime += deltaTime; }
  // Shows the clock, and warns when it runs low.
  void UpdateTime();
  void CheckTime(float deltaTime);
  void CheckNextWave();
  // The sound, the jolt and the lost life of a miss.
  void LoseLife();
  void UpdateLife();
  // Holds the blocker for that much real time, and then goes on. It cancels an earlier wait.
  void WaitThen(float seconds, engine::Callback<> next);
  // Tells the scene whether an application pause should open the pause panel.
  static void SetWaveInPlay(bool inPlay);

  bool isPaused = false;
  // The running time of this wave, which nothing turns back.
  float playTime = 0;

 private:
  void ResetClock();
  void IncrFindBirdCoin(BirdItem& cell);
  void IncrCoinBirdScore(const engine::SceneObject& target);
  void OnGameOver();
  void CheckContinue();
  void OpenContinue();
  void OnClosed_Continue(bool continued);
  void ContinueWave();
  void OnClosed_Shop() { started = true; }

  std::unique_ptr<IModeModel> modeModel;
  std::unique_ptr<IModeView> modeView;
  std::vector<engine::Ref<IItem>> items;
  engine::Tween wait;
  bool started = false;
  float elapsedTime = 0;
  // The playTime of the last miss that counted; 0 without one.
  float lastFailedTime = 0;
  float extraTimeDuration = 0;
};
