/*
 * Opens the leaderboards and achievements through a small scene and checks that the navigator's
 * panels and blocker are right before, during and after the sign-in. The scene has one blank
 * panel, so a count of one panel means that the player is back where they started. The service's
 * conditions set how long a sign-in takes and whether it is refused. The analytics lines show
 * whether a login was recorded.
 */
#include "game_services/social_helper.h"

#include "engine/assets/resources.h"
#include "presentation/kit/kit_screens.h"
#include "services/analytics/analytic_control.h"
#include "services/social/social_control.h"
#include "support/analytics_lines.h"
#include "support/engine_test.h"

namespace {

using engine::DeviceScreen;
using Lines = std::vector<std::string>;

void BuildBlankPanel(engine::SceneObject& root) {
  root.Add<PanelBase>();
  kit::Screen(root);
}

class SocialHelperTest : public EngineTest {
 protected:
  void SetUp() override {
    for (const char* path : {"Panels/social_login", "Panels/option"})
      engine::Resources::Register(path, BuildBlankPanel);
    for (const char* path : {DeviceScreen::kLeaderboards, DeviceScreen::kAchievements}) {
      // The device screens are built empty. The tests need only their names, to see whether one
      // was opened.
      engine::Resources::Register(path, [](engine::SceneObject&) {});
    }
    NewObject("scene", [this](engine::SceneObject& root) {
      navigator = kit::Scene(root);
      BuildBlankPanel(navigator->object().AddChild("panel"));
    });
    Jorvu::AnalyticControl::Init({});
    // Removes what starting the analytics wrote, since the tests compare whole lists of lines.
    TakeAnalyticsLines();
    Wait(0.5);
  }

  static auto& conditions() { return engine::GamesService::instance().conditions; }

  engine::Ref<Jorvu::UINavigationController> navigator;
};

TEST_F(SocialHelperTest, TheFirstOpeningSignsInBehindTheWaitPanelAndTheNextNeedsNone) {
  conditions().signInSeconds = 1;
  SocialHelper::OpenLeaderboard(*navigator);
  Wait(0.5);
  EXPECT_TRUE(navigator->GetPanel("social_login"));
  // Half a second into a sign-in of one second, another panel covers the wait panel. The answer
  // then comes while the wait panel is not on top.
  navigator->PushPanel("option");
  Wait(1);
  // The scene's own panel and the option panel remain.
  ASSERT_EQ(navigator->panels().size(), 2u);
  EXPECT_TRUE(navigator->GetPanel("option")) << "the wait panel goes, not the one on top";
  EXPECT_TRUE(engine::Scenes::Find("Leaderboards"));
  EXPECT_EQ(TakeAnalyticsLines(),
            (Lines{"[user] id=local-player", "LOGIN user_id=local-player platform=7"}));

  navigator->PopPanel();
  EXPECT_FALSE(navigator->isOpenedBlocker());
  SocialHelper::OpenAchievement(*navigator);
  // No wait comes before this check, so the second opening has to happen within the call.
  EXPECT_TRUE(engine::Scenes::Find("Achievements"));
  EXPECT_EQ(navigator->panels().size(), 1u);
  EXPECT_FALSE(navigator->isOpenedBlocker());
}

TEST_F(SocialHelperTest, ARefusedOrStalledSignInHandsTheScreenBack) {
  // Refused at once, refused after a second, and silent for far longer than the test waits. In the
  // last case the helper must give up by itself within 13.1 seconds.
  for (const double seconds : {0.0, 1.0, 60.0}) {
    conditions() = {.signInSeconds = seconds, .refuseSignIn = true};
    SocialHelper::OpenLeaderboard(*navigator);
    EXPECT_TRUE(navigator->isOpenedBlocker());
    Wait(13.1);
    EXPECT_EQ(navigator->panels().size(), 1u);
    EXPECT_FALSE(navigator->isOpenedBlocker());
    EXPECT_FALSE(engine::Scenes::Find("Leaderboards"));
    EXPECT_EQ(TakeAnalyticsLines(), Lines{});
  }
}

}  // namespace
