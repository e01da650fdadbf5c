#pragma once

#include "engine/ui/label.h"
#include "game_data/records/game_mode.h"
#include "presentation/navigation/panel_base.h"

class BirdSprite;
class TestAdStatus;

// The title: it shows the player's bird, checks the games-service sign-in, makes the player's
// profile, and leads everywhere else. It also carries the developer console, which it hides.
class PanelTitle : public PanelBase {
 public:
  void CheckSocial(bool blockUI, bool delay, bool useLoginPanel);

  // The console's handlers, which its layout binds.
  void OnClick_AdTestSuite();
  void OnClick_AdTestInterstitial();
  void OnClick_AdTestRewardVideo();
  void OnClick_TestCoin();
  void OnClick_TestItem();
  void OnClick_ShowCP() {}
  void OnClick_HideCP() {}
  void OnClick_TestBirds();
  void OnClick_PlaySF3A();
  void OnClick_PlaySF3B();
  void OnClick_PlaySFM();
  void OnClick_PlayMF1G1() { PlayMatch(1); }
  void OnClick_PlayMF1G2() { PlayMatch(2); }
  void OnClick_PlayMF1G3() { PlayMatch(3); }

  engine::Ref<engine::Button> btnPlaySingle, btnPlayMulti, btnHelp, btnOption;
  engine::Ref<engine::Button> btnLeaderboard, btnAchievement, btnShop, btnBook;
  // Shown while new birds wait to be seen in the book.
  engine::Ref<engine::Sprite> sprNewUnits;
  engine::Ref<engine::SceneObject> widBirdRoot;

  engine::Ref<engine::Button> btnConsole;
  engine::Ref<engine::SceneObject> devConsole;
  engine::Ref<engine::Button> btnAdTestSuite, btnAdTestInterstitial, btnAdTestRewardVideo;
  engine::Ref<TestAdStatus> statusInterstitial, statusRewardVideo;
  engine::Ref<engine::Button> btnTestCoin, btnTestItem, btnShowCP, btnHideCP, btnTestBirds;
  engine::Ref<engine::Button> btnPlaySF3A, btnPlaySF3B, btnPlaySFM;
  engine::Ref<engine::Button> btnPlayMF1G1, btnPlayMF1G2, btnPlayMF1G3;
  engine::Ref<engine::Label> lblAppInfo;

  engine::Ref<BirdSprite> currentBird;
  bool isInitializedSocial = false;
  bool socialConnectWithUIBlocker = false;
  bool socialConnectWithPanelSocial = false;

 protected:
  void OnAwake() override;
  void OnStart() override;

 private:
  bool isGone() const { return willDispose() || !navigationController; }
  void UpdateNewUnits();
  void DoCheckSocial();
  // The check at the title is silent.
  void OnSocial_LoginBefore() {}
  void OnSocial_LoginFinished(bool /*success*/) {}
  void OnSocial_Completed(bool success);
  void Play(GameMode mode, int level, const char* scene);
  void PlayMatch(int league);
  // Answers the callback that ends the test.
  engine::Callback<bool> BeginAdTest(TestAdStatus& status);
};

void BuildTitleScene(engine::SceneObject& root);
void AddDevConsole(PanelTitle& panel);
