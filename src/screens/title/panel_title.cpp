/*
 * Runs the title screen: it shows the player's bird, opens the other panels, starts games and
 * signs in to the social service. OnAwake prepares what is visible, and OnStart binds the buttons
 * and starts a delayed sign-in that does not block the screen. The sign-in may end after the title
 * is gone, so its callback must not rely on this panel. The remaining handlers serve the developer
 * console and act on the real player data and ads.
 */
#include "screens/title/panel_title.h"

#include "game_data/game.h"
#include "game_data/game_data.h"
#include "game_data/records/screen_keys.h"
#include "game_services/analytic_helper.h"
#include "game_services/social_helper.h"
#include "play_field/birds/template_pool.h"
#include "screens/title/test_panels.h"
#include "services/ads/ad_control.h"
#include "services/social/social_control.h"

using namespace Jorvu;

namespace {

constexpr int kBirdDepth = 10;
constexpr int kAdTestTimeout = 10;
constexpr int kTestCoins = 3000;
constexpr int kTestItems = 10;

}  // namespace

void PanelTitle::OnAwake() {
  btnConsole->object().SetActive(false);
  devConsole->SetActive(false);
  GameData& player = GameData::instance();
  // The second test keeps the flag from being set again on later visits to the title.
  if (player.IsFirstClear() && !player.IsSecondStart()) player.SetSecondStartFlag();

  widBirdRoot->SetActive(true);
  currentBird = TemplatePool::instance().SpawnBird(player.GetCharacterTemplate(), *widBirdRoot);
  currentBird->SetDepth(kBirdDepth);
  currentBird->Play(false);
  UpdateNewUnits();
}

// Shows the mark while there are new characters. It runs again when the book closes, since the
// list may have changed there.
void PanelTitle::UpdateNewUnits() {
  sprNewUnits->object().SetActive(!GameData::instance().GetNewCharacters().empty());
}

void PanelTitle::OnStart() {
  using Action = AnalyticHelper::TitleActions;
  const auto bind = [this](engine::Button& button, Action reported, auto act) {
    // The click runs long after OnStart has returned, so the action and the function are copied
    // into the handler. The report goes first because act may leave this scene.
    button.onClick.Add({this, [reported, act] {
                          AnalyticHelper::ReportButtonAction(
                              AnalyticHelper::EventNames::TITLE_ACTION, reported);
                          act();
                        }});
  };
  // Only the pointer is kept, so type must be a string that outlives the button, such as the
  // PanelType constants.
  const auto push = [this](const char* type) {
    return [this, type] { navigationController->PushPanel(type); };
  };
  bind(*btnPlaySingle, Action::play,
       [this] { Play(GameMode::Default, 1, SceneType::GAME_SINGLE); });
  bind(*btnPlayMulti, Action::multi, push(PanelType::MULTI_ENTER));
  bind(*btnHelp, Action::help, push(PanelType::TUTORIAL));
  bind(*btnOption, Action::setting, push(PanelType::OPTION));
  bind(*btnLeaderboard, Action::rank,
       [this] { SocialHelper::OpenLeaderboard(*navigationController); });
  bind(*btnAchievement, Action::achievement,
       [this] { SocialHelper::OpenAchievement(*navigationController); });
  bind(*btnShop, Action::shop, push(PanelType::SHOP));
  bind(*btnBook, Action::book, [this] {
    navigationController->PushPanel(PanelType::BOOK)
        .onClose.AddOnce({this, &PanelTitle::UpdateNewUnits});
  });
  CheckSocial(/*blockUI=*/false, /*delay=*/true, /*useLoginPanel=*/false);
}

void PanelTitle::CheckSocial(bool blockUI, bool delay, bool useLoginPanel) {
  // Both choices are stored because the sign-in may start after a delay and ends in a callback.
  // OnSocial_Completed needs the second one to know whether there is a blocker to take down.
  socialConnectWithPanelSocial = useLoginPanel;
  socialConnectWithUIBlocker = blockUI;
  if (blockUI) navigationController->ToggleBlockerPanel(true, this);
  if (!delay) return DoCheckSocial();
  StartAfterDelay({this, &PanelTitle::DoCheckSocial});
}

void PanelTitle::DoCheckSocial() {
  SocialControl& social = SocialControl::instance();
  // Earlier login handlers are dropped before the isGone test, so they go even if this title has
  // already been left.
  social.ClearLoginHandle();
  if (isGone()) return;
  social.RegistLoginHandle({this, &PanelTitle::OnSocial_LoginBefore},
                           {this, &PanelTitle::OnSocial_LoginFinished});
  // The player may leave for a match before a slow sign-in ends, and needs a profile there.
  social.Check({&social, [title = engine::Ref<PanelTitle>(this)](bool success) {
                  title ? title->OnSocial_Completed(success) : Game::MakeProfile();
                }});
}

// The result is ignored on purpose: a profile is made after a failed sign-in too.
void PanelTitle::OnSocial_Completed(bool) {
  isInitializedSocial = true;
  Game::MakeProfile();
  if (!isGone() && socialConnectWithUIBlocker)
    navigationController->ToggleBlockerPanel(false, this);
}

void PanelTitle::Play(GameMode mode, int level, const char* scene) {
  // Mode and level are set before the scene changes, so they are in place when the new scene
  // starts.
  Game::SetMode(mode, level);
  navigationController->ChangeScene(scene);
}

// The league travels in the level argument of Play, so league 2 is started as level 2 of MultiF1X.
void PanelTitle::PlayMatch(int league) { Play(GameMode::MultiF1X, league, SceneType::GAME_MULTI); }
void PanelTitle::OnClick_PlaySF3A() { Play(GameMode::SingleF3, 1, SceneType::GAME_SINGLE); }
void PanelTitle::OnClick_PlaySF3B() { Play(GameMode::SingleF3B, 1, SceneType::GAME_SINGLE_F3B); }
void PanelTitle::OnClick_PlaySFM() { Play(GameMode::SingleFM, 1, SceneType::GAME_SINGLE_FM); }

// Raises the blocker and starts the log at once, while the argument for the ad call is being built
// and so before the ad is requested. The returned callback takes the blocker down on success and
// on failure. It keeps a reference to status, which must therefore outlive the ad.
engine::Callback<bool> PanelTitle::BeginAdTest(TestAdStatus& status) {
  navigationController->ToggleBlockerPanel(true, this);
  status.SetLog("[START]");
  return {this, [this, &status](bool success) {
            navigationController->ToggleBlockerPanel(false, this);
            status.AppendLog(success ? "[END: SUCCESS]" : "[END: FAIL]");
          }};
}

void PanelTitle::OnClick_AdTestSuite() { AdControl::instance().OpenTestSuite(); }

void PanelTitle::OnClick_AdTestInterstitial() {
  AdControl::instance().ShowInterstitial(BeginAdTest(*statusInterstitial), kAdTestTimeout);
}

void PanelTitle::OnClick_AdTestRewardVideo() {
  AdControl::instance().ShowRewardVideo(BeginAdTest(*statusRewardVideo), kAdTestTimeout);
}

void PanelTitle::OnClick_TestCoin() { GameData::instance().IncrCoin(kTestCoins); }

// Grants the items through the same GameData calls as the shop, 10 of each.
void PanelTitle::OnClick_TestItem() {
  GameData::instance().IncrItem1(kTestItems);
  GameData::instance().IncrItem2(kTestItems);
  GameData::instance().IncrItem3(kTestItems);
}

void PanelTitle::OnClick_TestBirds() { navigationController->PushPanel(PanelType::TEST_BIRDS); }
