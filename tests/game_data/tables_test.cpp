/*
 * Checks the game's fixed tables and tunable settings by sampling them at their edges: first and
 * last entries, values on either side of a bound, and inputs beyond the table. Settings come from
 * the shared instance, except where a tuning is loaded into a fresh object so that it cannot
 * affect the next case. Two tests also cover helpers that draw treasures and lay out a grid.
 */
#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <string_view>

#include "engine/assets/data_node.h"
#include "game_data/tables/constants.h"
#include "game_data/tables/game_settings.h"
#include "game_data/tables/game_util.h"
#include "support/engine_test.h"

namespace {

using TablesTest = EngineTest;

TEST_F(TablesTest, WavesGrowAndQuicken) {
  struct Row {
    int wave, birds, dupBirds;
    float duration;
  };
  // Pairs of neighbouring waves show where a value changes: from 17 to 18 the duration drops from
  // 4.8 to 4.7 and two look-alikes appear, and from 59 to 60 the birds go from 28 to 29.
  const Row rows[] = {{1, 5, 0, 8},         {4, 8, 2, 6.5f},       {5, 8, 0, 6},
                      {17, 14, 0, 4.8f},    {18, 15, 2, 4.7f},     {37, 21, 0, 2.875f},
                      {59, 28, 0, 2.325f},  {60, 29, 3, 2.3f},     {72, 29, 3, 2},
                      {172, 29, 1, 1},      {372, 29, 3, 0.5f},    {472, 29, 0, 0.4f},
                      {998, 29, 2, 0.137f}, {999, 29, 0, 0.1365f}, {1000, 29, 4, 0.0865f}};
  const GameSettings& settings = GameSettings::instance();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.wave);
    const WaveSetting wave = settings.GetWaveSetting(row.wave);
    EXPECT_EQ(wave.birds, row.birds);
    EXPECT_EQ(wave.dupBirds, row.dupBirds);
    EXPECT_FLOAT_EQ(wave.duration, row.duration);
  }
  // Beyond the table the duration must stay above zero up to the largest int. Waves count from 1,
  // so 0 is out of range.
  for (const int wave : {1002, 5000, INT_MAX}) EXPECT_GT(settings.GetWaveSetting(wave).duration, 0);
  EXPECT_THROW(settings.GetWaveSetting(0), std::out_of_range);

  std::map<int, int> mix;
  for (const int lookAlikes : Constants::F1_LEVEL_DUP) ++mix[lookAlikes];
  // The counts add up to 999, so the table has one entry for each of 999 waves.
  EXPECT_EQ(mix, (std::map<int, int>{{0, 428}, {1, 136}, {2, 155}, {3, 136}, {4, 144}}));
}

TEST_F(TablesTest, ARulesScoreIsItsLowerBound) {
  // A score equal to a bound already belongs to the higher rule: 399 gives level 1 and 400 gives
  // level 2.
  const std::pair<int, int> levels[] = {{0, 1},    {399, 1},  {400, 2}, {1199, 4},
                                        {1799, 7}, {2000, 8}, {2001, 9}};
  for (const auto& [score, level] : levels)
    EXPECT_EQ(Constants::GetMatchRule(score).level, level) << score;
  EXPECT_EQ(Constants::GetMatchRule().level, 2);
  // The list is symmetrical, so the points of a match add up to zero: 70 + 21 - 21 - 70. With the
  // flag set, the amounts are 70 percent of those without it, as 30 becomes 21.
  EXPECT_EQ(Constants::GetRankScores(3, true), (std::array{70, 21, -21, -70}));
  EXPECT_EQ(Constants::GetRankScores(3, false), (std::array{100, 30, -30, -100}));
}

TEST_F(TablesTest, EveryBirdHasItsScoreAndRewards) {
  EXPECT_EQ(Constants::BIRD_SCORES.size(), 68u);
  EXPECT_EQ(Constants::BIRD_SCORES.at(1001), 10);
  EXPECT_EQ(Constants::BIRD_SCORES.at(2009), 40);
  EXPECT_EQ(Constants::FIND_REWARDS.at(4017), 4);
  // Three fewer than the birds with a score. Bird 1003 is one of those that no reward has to
  // unlock.
  EXPECT_EQ(Constants::UNLOCK_REWARDS.size(), 65u);
  EXPECT_EQ(Constants::UNLOCK_REWARDS.at(2016), 1200);
  EXPECT_FALSE(Constants::UNLOCK_REWARDS.contains(1003));
}

TEST_F(TablesTest, AboutAQuarterOfTreasuresAreCratesAndOnlyThoseHoldItems) {
  // The expected 11,000 crates are 11 in 41. The standard deviation for this many draws is about
  // 90, so the tolerance of 300 is over three times that.
  constexpr int kDraws = 41'000;
  int crates = 0;
  for (int i = 0; i < kDraws; ++i) {
    const Treasure treasure = GameUtil::GetTreasure();
    crates += treasure.isCrate;
    // The crate shows in the flag alone. The data names what is inside and so never has the type
    // Crate.
    ASSERT_NE(treasure.data.type, TreasureData::Crate);
    // A treasure without a crate holds coins, five at most. Six coins or anything else must come
    // in a crate.
    ASSERT_EQ(treasure.isCrate,
              treasure.data.type != TreasureData::Coins || treasure.data.amount > 5);
  }
  EXPECT_NEAR(crates, 11'000, 300);
}

TEST_F(TablesTest, TheGridRunsRowByRowBetweenItsCorners) {
  using engine::Vec3;
  // Six columns leave five gaps, (905 - 90) / 5 = 163 wide, and seven rows leave six gaps, (-1019
  // + 71) / 6 = -158 high. Index 6 therefore starts the second row at -71 - 158 = -229. The depth
  // of 5 is dropped to 0.
  const auto grid = GameUtil::GetGridPositions(6, 7, {90, -71, 5}, {905, -1019, 5});
  ASSERT_EQ(grid.size(), 42u);
  EXPECT_EQ(grid[5], Vec3(905, -71, 0));
  EXPECT_EQ(grid[6], Vec3(90, -229, 0));
  EXPECT_EQ(grid[41], Vec3(905, -1019, 0));
  // A single cell has no gap to divide by. It takes the first corner and ignores the second.
  EXPECT_EQ(GameUtil::GetGridPositions(1, 1, {3, 4, 0}, {9, 9, 0}), std::vector{Vec3(3, 4, 0)});
}

TEST_F(TablesTest, TheShippedSettingsNameNoCatalogueAndCapTheCoinBird) {
  const GameSettings& settings = GameSettings::instance();
  EXPECT_EQ(settings.crossPromotionDataUrl(), "");
  EXPECT_FLOAT_EQ(settings.GetCoinBirdSpawnProb(1, 1), 0.331f);
  EXPECT_FLOAT_EQ(settings.GetCoinBirdSpawnProb(500, 4), 0.5f);
}

// A tuning may stretch the waves beyond the table and move the coin bird's chance, but no further
// than a wave of an hour and a chance from 0 to 1, at any wave and for a target of any level.
TEST_F(TablesTest, ATuningThatWouldMakeAWaveEndlessOrAChanceImpossibleIsRefused) {
  // The limit of an hour explains the two small decrements. Over the roughly 2.1 billion waves of
  // an int, -1e-6 adds about 2,147 seconds, which is below 3,600, while -2e-6 adds about 4,295.
  // The base and the multiplier of the coin bird are judged together: a base of -1e38 is taken
  // beside a multiplier of 1e38, but -2e38 is not.
  const struct {
    const char* tuning;
    const char* field;  // Empty when the tuning is taken.
  } cases[] = {
      {R"({"durationDecr": -3e38})", "durationDecr"},
      {R"({"durationDecr": -2e-6})", "durationDecr"},
      {R"({"durationDecr": -1e-6})", ""},
      {R"({"durationDecr": 3e38})", ""},
      {R"({"coinBirdSpawnProbBase": -3e38, "coinBirdSpawnProbBirdMul": -3e38})",
       "coinBirdSpawnProbBase"},
      {R"({"coinBirdSpawnProbBirdMul": -3e38})", "coinBirdSpawnProbBirdMul"},
      {R"({"coinBirdSpawnProbBase": -4})", "coinBirdSpawnProbBase"},
      {R"({"coinBirdSpawnProbBase": -2.5})", ""},
      {R"({"coinBirdSpawnProbBase": -1e38, "coinBirdSpawnProbBirdMul": 1e38})", ""},
      {R"({"coinBirdSpawnProbBase": -2e38, "coinBirdSpawnProbBirdMul": 1e38})",
       "coinBirdSpawnProbBase"},
      {R"({"coinBirdSpawnProbLevelDiv": -10})", "coinBirdSpawnProbLevelDiv"},
      {R"({"coinBirdSpawnProbLevelDiv": 0})", ""},
      {R"({"coinBirdSpawnProbMin": -1})", "coinBirdSpawnProbMin"},
      {R"({"coinBirdSpawnProbMin": 100.5})", "coinBirdSpawnProbMin"},
      {R"({"coinBirdSpawnProbMin": 100})", ""},
      {R"({"coinBirdSpawnProbMin": 1e6, "coinBirdSpawnProbLevelDiv": 3e38})", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tuning);
    // A fresh object for each case, so that a tuning taken earlier cannot decide a later one.
    GameSettings settings;
    const auto load = [&] {
      settings.Load(engine::DataNode::Parse(c.tuning, "settings/GameSettings.json"));
    };
    if (*c.field == 0) {
      EXPECT_NO_THROW(load());
      continue;
    }
    try {
      load();
      ADD_FAILURE() << "taken";
    } catch (const engine::AssetError& error) {
      // The message starts with the file and then the field, so a tuning refused because of
      // another field fails here too.
      EXPECT_TRUE(std::string_view(error.what())
                      .starts_with(std::string("settings/GameSettings.json: ") + c.field + ": "))
          << error.what();
    }
  }
}

TEST_F(TablesTest, AssetsReplaceOnlyWhatTheyName) {
  OverrideAsset("settings/GameSettings.json", R"({"birdIncr": 2, "useCrossPromotionTest": true})");
  OverrideAsset("settings/ServiceKeys.json", R"({"ads": {"VIDEO": "mine"}})");
  const GameSettings& settings = GameSettings::instance();
  // The table's last waves have 29 birds, and the replaced increment of 2 makes 31.
  EXPECT_EQ(settings.GetWaveSetting(5000).birds, 31);
  EXPECT_EQ(settings.crossPromotionDataUrl(),
            "https://share.example.com/_crosspromotion/common-m12.json?c=20270115");
  EXPECT_EQ(Constants::AD_OPTIONS().at("VIDEO"), "mine");
  // The override names one key, and the other four must still be there beside it.
  EXPECT_EQ(Constants::AD_OPTIONS().size(), 5u);
}

}  // namespace
