/*
 * Walks through the start of the application, from the splash and the consent question to the
 * title, its panels, the tutorial and the test console. Tests set the locale, stored flags or
 * settings before launching, then tap buttons and read panels, labels and stored data. Relaunching
 * within a test shows which choices were kept. Where a panel acts after a delay, the waits are
 * chosen to fall on either side of it, so changing a delay in the game may call for new waits
 * here.
 */
#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/device/haptics.h"
#include "engine/scene/scenes.h"
#include "game_data/game.h"
#include "game_data/game_data.h"
#include "game_data/tables/game_settings.h"
#include "play_field/birds/pooled_sprites.h"
#include "presentation/widgets/fall_through_catcher.h"
#include "screens/title/panel_splash.h"
#include "screens/title/panel_title.h"
#include "screens/title/panel_tutorial.h"
#include "screens/title/test_panels.h"
#include "services/ads/ad_control.h"
#include "storage/language/language_settings.h"
#include "support/analytics_lines.h"
#include "support/play_test.h"

namespace {

using engine::Scenes::FindFirst;
using Jorvu::AdControl;
using Jorvu::LanguageSettings;

class TitleTest : public PlayTest {
 protected:
  // The locale has to be in the configuration before the restart. Other configuration changes made
  // just before the call take effect with it.
  void LiveIn(const char* locale) {
    config.locale = locale;
    Restart();
  }
  void OpenTitle() {
    Launch("Title");
    AwaitScene("Title");
  }
  void Open(const char* button, const char* panel) {
    Tap(button);
    AwaitPanel(panel);
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(part) != line.npos; });
  }
  static bool consents() { return AdControl::instance().GetGDPRConsent(); }
  static GameData& data() { return GameData::instance(); }
};

TEST_F(TitleTest, TheFirstLaunchAsksOnceAndLaterOnesGoStraightToTheTitle) {
  Launch();
  Wait(1.5);
  Look("splash");
  // Taps during the splash must not stack up agreement panels, which the panel list further down
  // would show.
  for (int frame = 0; frame < 30; ++frame) player().Tap(engine::Vec2(10, 10));
  AwaitPanel("agreement");
  player().Back();
  Wait(1);
  EXPECT_EQ(State().panels, (std::vector<std::string>{"STATIC", "agreement"}));
  Look("agreement");

  Tap("btnPrivacyPolicy");
  Wait(0.5);
  Look("privacy-page");
  Tap("btnClose");
  Tap("btnXX_Y");
  AwaitScene("Title");
  EXPECT_TRUE(consents());
  Wait(2);
  EXPECT_EQ(Game::profile().nickname.size(), 6u);
  Look("title");

  Relaunch();
  AwaitScene("Title", 3);
  EXPECT_TRUE(consents());
}

TEST_F(TitleTest, ATapAfterTheLeastWaitStartsTheConsentFlowOnce) {
  Launch();
  // A tap counts only after 0.5 seconds, and without one the splash would last 5. The first tap
  // comes at 0.2 seconds and does nothing, the second at about 0.8 opens the agreement.
  FindFirst<PanelSplash>()->waitDurationMin = 0.5f;
  FindFirst<PanelSplash>()->waitDuration = 5;
  Wait(0.2);
  player().Tap(engine::Vec2(10, 10));
  EXPECT_EQ(TopPanel(), "STATIC");
  Wait(0.6);
  player().Tap(engine::Vec2(10, 10));
  AwaitPanel("agreement", 0.5);
  Jorvu::FallThroughCatcher::instance().onClick();  // As if a tap got past the backdrop.
  // Runs past the splash's own 5 seconds, when its timer could have opened a second agreement.
  Wait(6);
  EXPECT_EQ(State().panels.size(), 2u);
}

TEST_F(TitleTest, ARefusalIsKeptAndCanBeChangedLater) {
  config.reachable = false;
  LiveIn("de_DE");
  Launch();
  AwaitPanel("agreement");
  // This locale gets a real choice with a refusal button, in place of the single accept button.
  EXPECT_FALSE(ShowsButton("btnXX_Y"));
  Look("agreement-consent");
  Tap("btnGX_N");
  AwaitScene("Title");
  EXPECT_TRUE(Has(TakeAnalyticsLines(), "first_withdraw"));
  Relaunch();
  AwaitScene("Title", 3);
  EXPECT_FALSE(consents());

  Jorvu::UINavigationController::instance()->PushPanel("privacy_policy");
  AwaitPanel("privacy_policy");
  Look("privacy-policy");
  EXPECT_FALSE(ShowsButton("btnWithdraw"));
  // Agreeing brings up the withdraw button, which wasn't there while consent was missing.
  Tap("btnAgree");
  EXPECT_TRUE(consents());
  Tap("btnWithdraw");
  EXPECT_FALSE(consents());
}

TEST_F(TitleTest, ADisabledAgreementCountsAsConsent) {
  LiveIn("de_DE");
  // Must be set before the launch. The agreement is then skipped, yet consent and the shown mark
  // are stored as if it had been answered.
  GameSettings::instance().disableAgreement = true;
  Launch();
  AwaitScene("Title", 3);
  EXPECT_TRUE(consents());
  EXPECT_TRUE(data().IsAgreementShow());
}

TEST_F(TitleTest, ItsButtonsLeadOnAndTheBookClearsTheNewMark) {
  data().AddCharacter(1004);
  data().SetFirstClearFlag();
  OpenTitle();
  EXPECT_TRUE(data().IsSecondStart());
  EXPECT_FALSE(ShowsButton("btnConsole") || ShowsButton("btnTestCoin"));
  EXPECT_TRUE(ShowsLabel("NEW"));
  for (const std::string button : {"btnShop", "btnBook", "btnLeaderboard", "btnAchievement"}) {
    Tap(button);
    Wait(1);
    Tap("btnClose");
    Wait(0.5);
    EXPECT_EQ(TopPanel(), "STATIC") << button;
  }
  // The mark went away during the round of panels above, which includes the book.
  EXPECT_FALSE(ShowsLabel("NEW"));
  Open("btnPlayMulti", "multi_enter");
  player().Back();
  // Leaves another mode and level behind, to show that the single-player button sets both itself.
  Game::SetMode(GameMode::MultiF1X, 3);
  Tap("btnPlaySingle");
  AwaitScene("Game_Single");
  EXPECT_EQ(Game::mode(), GameMode::Default);
  EXPECT_EQ(Game::level(), 1);
  AwaitPanel("tutorial");
  Tap("btnSkip");
  AwaitWave();
  EXPECT_TRUE(data().IsTutorialClear());
}

TEST_F(TitleTest, OptionsApplyAtOnceAndOutlastARestart) {
  OpenTitle();
  int vibrations = 0;
  engine::Haptics::onPlay().Add({this, [&] { ++vibrations; }});
  Open("btnOption", "option");
  Look("option");
  // The first tap turns vibration off and so stays silent. The second turns it on and answers with
  // one vibration.
  Tap("btnVIBRATE");
  EXPECT_EQ(vibrations, 0);
  Tap("btnVIBRATE");
  EXPECT_EQ(vibrations, 1);
  Tap("btnBGM");
  EXPECT_EQ(engine::Audio::HeardVolume("BGM_Title"), 0);
  // Starts from English and goes once around the five languages. The sixth tap shows that the list
  // wraps, and leaves Korean for the check after the relaunch.
  for (const char* code : {"ko", "ja", "zh-cn", "zh-tw", "en", "ko"}) {
    Tap("btnLanguage");
    EXPECT_EQ(LanguageSettings::GetLanguageCode(), code);
  }

  Relaunch("Title");
  Open("btnOption", "option");
  EXPECT_TRUE(ShowsLabel("한국어"));
  EXPECT_EQ(engine::Audio::HeardVolume("BGM_Title"), 0);
  Tap("btnBGM");
  Wait(1);
  EXPECT_GT(engine::Audio::HeardVolume("BGM_Title"), 0);
}

TEST_F(TitleTest, TheTutorialIsClearedByItsLastPageButNotByTheBackKey) {
  OpenTitle();
  Open("btnHelp", "tutorial");
  player().Back();
  AwaitPanel("STATIC");
  EXPECT_FALSE(data().IsTutorialClear());

  Open("btnHelp", "tutorial");
  for (int page = 1; page <= PanelTutorial::kPageCount; ++page) {
    const std::string number = std::to_string(page);
    Wait(1.5);
    Look("tutorial-" + number);
    // The backdrop is off on the first two pages, where a bird has to be found, and on from the
    // third.
    EXPECT_EQ(FindFirst<PanelTutorial>()->objBackdrop->activeSelf(), page >= 3);
    Tap("btnTuto0" + number);
    // Later pages turn on a plain tap, while the first two play a find and hold the page for a
    // while.
    if (page > 2) continue;
    Wait(1);
    EXPECT_TRUE(Has(engine::Audio::TakePlayed(), "SFX_correct"));
    Look("tutorial-" + number + "-found");
    Wait(1.5);
    // About 2.5 seconds after the find the next button must still be missing. The Tap in the next
    // round has to wait for it.
    EXPECT_FALSE(ShowsButton("btnTuto0" + std::to_string(page + 1))) << "it comes a moment later";
  }
  AwaitPanel("STATIC");
  EXPECT_TRUE(data().IsTutorialClear());
  EXPECT_TRUE(Has(TakeAnalyticsLines(), "TUTORIAL_END"));
}

TEST_F(TitleTest, ARepeatedTapNeverTurnsTheTutorialBack) {
  OpenTitle();
  Open("btnHelp", "tutorial");
  Tap("btnTuto01");
  Tap("btnTuto02");
  Wait(2);
  Tap("btnTuto02");
  Tap("btnTuto03");
  // Page turns come with a delay, so this gives one still pending from a repeated tap time to act
  // before the page is checked.
  Wait(3);
  EXPECT_TRUE(ShowsButton("btnTuto04"));
}

TEST_F(TitleTest, TheConsoleGrantsTestsAndShowsEveryBird) {
  GameSettings::instance().disableAgreement = true;
  Launch();
  AwaitScene("Title");
  // The test buttons aren't on the title until the console is shown.
  player().ShowConsole();
  Tap("btnTestCoin");
  Tap("btnTestItem");
  EXPECT_EQ(State().coins, 3000);
  EXPECT_EQ(State().items[2], 11);
  Tap("btnAdTestRewardVideo");
  EXPECT_TRUE(WaitUntil([] { return ShowsLabel("[START]\n[END: SUCCESS]"); }, 15));
  Look("console");

  Open("btnTestBirds", "test_birds");
  const PanelTestBirds& gallery = *FindFirst<PanelTestBirds>();
  EXPECT_EQ(gallery.container->GetAllInChildren<BirdSprite>().size(), 136u);
  Look("test-birds");
  for (size_t tap = 1; tap <= gallery.bgColors.size(); ++tap) {
    player().Tap(engine::Vec2(10, 10));
    // The colours wrap around: with three of them, the taps would show numbers 1, 2 and then 0
    // again.
    EXPECT_EQ(gallery.sprBg->color, gallery.bgColors[tap % gallery.bgColors.size()]);
  }
  Tap("btnClose");
  AwaitPanel("STATIC");
  Tap("btnPlaySFM");
  AwaitScene("Game_Single_FM");
  EXPECT_EQ(Game::mode(), GameMode::SingleFM);
}

}  // namespace
