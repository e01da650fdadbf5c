/*
 * Ends rounds on the player data and reads back what the games service then holds: the percentages
 * of the achievements and the player's own rows on the leaderboards. The fixture signs in and adds
 * finds and birds first, so a test needs only to add a score and flush. The service answers
 * through callbacks, and the helpers wait for these before they return.
 */
#include <map>

#include "engine/device/games_service.h"
#include "game_data/game_data.h"
#include "services/social/social_achieve_keys.h"
#include "services/social/social_control.h"
#include "storage/achievement/achieve_control.h"
#include "support/engine_test.h"

namespace {

using namespace SocialAchieveKeys;
using Jorvu::Achievement::AchieveControl;
using Percents = std::map<std::string, long>;

// What the end of a round leaves in the games service.
class ResultReportTest : public EngineTest {
 protected:
  ResultReportTest() {
    Jorvu::SocialControl::instance().Login();
    EXPECT_TRUE(WaitUntil([] { return Jorvu::SocialControl::instance().canUse(); }));
    AchieveControl::instance().Incr("found", "UNIT1", "LEV1", false, 7, false);
    // Nine birds are added here, which with the three owned from the start makes twelve.
    for (int id = 1004; id <= 1012; ++id) GameData::instance().AddCharacter(id);
  }

  Percents Progress() {
    std::optional<Percents> percents;
    engine::GamesService::instance().LoadAchievements(
        AllAchieveKeys(),
        {this, [&](const std::optional<std::vector<engine::AchievementProgress>>& all) {
           percents.emplace();
           // A failed load throws at value() instead of passing for a player without any progress.
           for (const auto& step : all.value()) (*percents)[step.id] = std::lround(step.percent);
         }});
    EXPECT_TRUE(WaitUntil([&] { return percents.has_value(); }));
    return percents.value_or(Percents{});
  }

  // Nothing when the player is not on the board.
  std::optional<int64_t> OwnScore(const char* leaderboard) {
    // Stays empty until the page arrives, so after the wait a missing own row can only mean that
    // the board does not list the player.
    std::optional<engine::LeaderboardPage> page;
    engine::GamesService::instance().LoadPage(
        leaderboard, 1, 1,
        {this, [&](const std::optional<engine::LeaderboardPage>& got) { page = got.value(); }});
    EXPECT_TRUE(WaitUntil([&] { return page.has_value(); }));
    if (!page || !page->own) return std::nullopt;
    return page->own->value;
  }
};

TEST_F(ResultReportTest, OnlyARoundThatScoredReportsLaddersAndLeaderboards) {
  GameData& data = GameData::instance();
  // Finds and birds are already there, yet a flush without a score must report none of them.
  data.FlushInGameData();
  EXPECT_EQ(Progress(), Percents{});

  data.IncrScore(1200);
  data.FlushInGameData();
  // Twelve birds are owned, and seven finds lie below the first step of their ladder.
  EXPECT_EQ(Progress(), (Percents{{ACHIEVE_UNLOCK_KEYS[0], 100},
                                  {ACHIEVE_UNLOCK_KEYS[1], 100},
                                  {ACHIEVE_UNLOCK_KEYS[2], 100},
                                  {ACHIEVE_UNLOCK_KEYS[3], 80},
                                  {ACHIEVE_SCORE_KEYS[0], 100},
                                  {ACHIEVE_SCORE_KEYS[1], 60}}));
  EXPECT_EQ(OwnScore(LEADER_FIND), 7);
  EXPECT_EQ(OwnScore(LEADER_SCORE), 1200);
  // The best is also kept as a counter in the player's own records, not only on the board.
  EXPECT_EQ(AchieveControl::instance().Get("score_best", "", "", false), 1200);
}

// A round left before it ended found birds but set no best.
TEST_F(ResultReportTest, ASignInPutsTheBirdsFoundOnTheBoardsButNoBestThatNoRoundSet) {
  GameData& data = GameData::instance();
  data.ReportEarnedRecords();
  EXPECT_EQ(OwnScore(LEADER_FIND), 7);
  // The board must have no row at all here. A reported score of 0 would give a value and fail.
  EXPECT_EQ(OwnScore(LEADER_SCORE), std::nullopt);
  data.IncrScore(300);
  data.FlushInGameData();
  // Reporting again after a round keeps its score of 300 on the board.
  data.ReportEarnedRecords();
  EXPECT_EQ(OwnScore(LEADER_SCORE), 300);
}

}  // namespace
