#include "engine/input/input.h"
#include "presentation/kit/kit_screens.h"
#include "services/ads/ad_control.h"
#include "services/social/social_achieve_keys.h"
#include "services/social/social_control.h"
#include "support/play_test.h"

namespace {

using namespace SocialAchieveKeys;

// A game of one button as large as the screen, which counts the taps and back keys that reach it.
class GameBeneath : public PanelBase {
 public:
  int inputs = 0;

 protected:
  void OnFrame() override { inputs += engine::Input::WasPressed(engine::Key::Back); }
};

class DeviceScreensTest : public PlayTest {
 protected:
  void SetUp() override {
    engine::Scenes::Register("Beneath", [this](engine::SceneObject& root) {
      engine::SceneObject& panel = kit::Scene(root).object().AddChild("panel");
      // Set only when the scene is built, so game can be used after the launch and not before.
      game = panel.Add<GameBeneath>();
      kit::Screen(panel);
      kit::Landscape(kit::FullScreen(panel, "back"), 0.6f, 0);
      kit::TapArea(panel, "btnGame", {}, {1080, 1920}).onClick.Add({this, [this] {
                                                                      ++game->inputs;
                                                                    }});
    });
    Launch("Beneath");
    ads().Init({{"VIDEO", "video"}}, true, true);
    social().Login();
    Wait(1);
  }

  static Jorvu::AdControl& ads() { return Jorvu::AdControl::instance(); }
  static Jorvu::SocialControl& social() { return Jorvu::SocialControl::instance(); }

  void ShowAdvert() {
    // Clears the last advert's answer, so that an old result cannot pass for the new one.
    rewarded.reset();
    ads().ShowRewardVideo({this, [this](bool result) { rewarded = result; }}, 5);
  }

  engine::Ref<GameBeneath> game;
  std::optional<bool> rewarded;
};

TEST_F(DeviceScreensTest, EachShieldsTheGameAndClosesByButtonOrBackKey) {
  // The advert must come first: closing it early sets rewarded to false, and the check in the loop
  // relies on that value staying through the other three screens.
  const std::function<void()> openers[] = {[this] { ShowAdvert(); }, [] { ads().OpenTestSuite(); },
                                           [] { social().ShowLeaderboard(); },
                                           [] { social().ShowAchievements(); }};
  for (const auto& open : openers) {
    for (const bool byKey : {false, true}) {
      open();
      Wait(1);
      ASSERT_TRUE(ShowsButton("btnClose"));
      // A tap in the corner, away from the close button, would land on btnGame if the screen did
      // not shield it.
      engine::Input::Press({4, 4});
      engine::Input::Release({4, 4});
      byKey ? player().Back() : Tap("btnClose");
      Wait(1);
      EXPECT_FALSE(ShowsButton("btnClose"));
      EXPECT_EQ(rewarded, false);
    }
  }
  EXPECT_EQ(game->inputs, 0);
  // With the screens gone, one back key and one tap must both count. This shows that the 0 above
  // came from the shielding and not from a dead counter.
  player().Back();
  Tap("btnGame");
  EXPECT_EQ(game->inputs, 2);
}

TEST_F(DeviceScreensTest, TheAdvertCountsDownToItsReward) {
  ShowAdvert();
  // Of the 5 s, 3.35 are left and show rounded up as 4. After 2.5 s more, 0.85 are left and show
  // as 1, and the last wait passes the end at 5.15 s.
  Wait(1.65);
  EXPECT_TRUE(ShowsLabel("Reward in 4 s"));
  Look("advert-egg");
  Wait(2.5);
  EXPECT_TRUE(ShowsLabel("Reward in 1 s"));
  Look("advert-hatched");
  Wait(1);
  EXPECT_EQ(rewarded, true);
  EXPECT_FALSE(ShowsButton("btnClose"));
}

TEST_F(DeviceScreensTest, TheLeaderboardsShowTheRecordOrWhyThereIsNone) {
  social().SetScore(LEADER_SCORE, 128450);
  social().ShowLeaderboard();
  Wait(0.5);
  EXPECT_TRUE(ShowsLabel("128,450"));
  EXPECT_TRUE(ShowsLabel("No record yet.\nPlay a game!"));
  Look("leaderboards");

  // A failed request must be told apart from a board without a record, so it has a message of its
  // own.
  engine::GamesService::instance().conditions.failRequests = true;
  social().ShowLeaderboard();
  Wait(0.5);
  EXPECT_TRUE(ShowsLabel("The records could not be read."));
  Look("leaderboards-failed");
}

TEST_F(DeviceScreensTest, TheAchievementsShowEachLadderAsFarAsItWasClimbed) {
  // Three steps at 100 count as climbed and give 3/10, while the fourth shows its own progress of
  // 73.
  for (int step = 0; step < 3; ++step) social().SetAchievement(ACHIEVE_FIND_KEYS[step], 100);
  social().SetAchievement(ACHIEVE_FIND_KEYS[3], 73);
  // Just short of 100, so the first score step must not count as climbed.
  social().SetAchievement(ACHIEVE_SCORE_KEYS[0], 99.9f);
  social().ShowAchievements();
  Wait(0.5);
  EXPECT_TRUE(ShowsLabel("3/10") && ShowsLabel("73") && ShowsLabel("Find 10,000 birds"));
  Look("achievements");
  Tap("btnTabScore");
  Wait(0.5);
  EXPECT_TRUE(ShowsLabel("999") && ShowsLabel("Score 100,000 points"));
  Look("achievements-score");
}

}  // namespace
