/*
 * Defines the fixed tables for birds, treasure, stickers and league matches, and picks rows and
 * scores from them. The maps by bird are built at start-up by running one formula over every
 * species and level. Service options begin as built-in entries that loaded settings overlay, and
 * the two option functions hand out references into that shared singleton. Match rules are found
 * by score, and a match's level then scales the points of a random match. Most tables are
 * initialised at run time, so the initialisers of globals in other source files can't count on
 * them.
 */
#include "game_data/tables/constants.h"

#include <algorithm>

#include "core/math/math_util.h"
#include "core/scene/singletons.h"
#include "game_data/game_data.h"
#include "game_data/records/unit_data.h"

namespace {

// The game's registration with the analytics and ad services. A publisher puts its own keys into
// assets/settings/ServiceKeys.json, under the names of these two maps.
class ServiceKeys : public Jorvu::SingletonSO<ServiceKeys> {
 public:
  void Load(const engine::DataNode& data) {
    Overlay(data, "analytics", analytics);
    Overlay(data, "ads", ads);
  }

  std::map<std::string, std::string> analytics{{"API_KEY", "PLJTCJL6QBEGZ1RPIFVK"}};
  std::map<std::string, std::string> ads{{"APP_ID", "house-plumage"},
                                         {"BANNER", "house-banner"},
                                         {"INTERSTITIAL", "house-interstitial"},
                                         {"VIDEO", "house-video"},
                                         {"TEST_VIDEO", "house-video-test"}};

 private:
  // Merges name by name: an entry in the settings replaces the built-in one or adds a new one, and
  // names that the settings leave out keep their values.
  static void Overlay(const engine::DataNode& data, std::string_view service,
                      std::map<std::string, std::string>& options) {
    if (!data.Has(service)) return;
    for (const auto& [name, value] : data[service].Fields())
      options[name] = value.As<std::string>();
  }
};

// A bird whose value is 0 gets no entry.
std::map<int, int> ForEveryBird(int (*valueOf)(UnitData)) {
  std::map<int, int> table;
  for (int gid = 1; gid <= Constants::CHARACTER_ID_MAX; ++gid) {
    for (int lev = 1; lev <= Constants::CHARACTER_LEVEL_MAX; ++lev) {
      const UnitData bird(gid, lev);
      if (const int value = valueOf(bird)) table[bird.id] = value;
    }
  }
  return table;
}

// A row for each species, a column for each level.
constexpr int kUnlockCoins[Constants::CHARACTER_ID_MAX][Constants::CHARACTER_LEVEL_MAX] = {
    {0, 200, 500, 1000},      {0, 200, 500, 1000},      {0, 200, 500, 1000},
    {100, 300, 600, 1100},    {200, 400, 700, 1200},    {300, 500, 800, 1300},
    {400, 600, 900, 1400},    {500, 700, 1000, 1500},   {600, 800, 1100, 1600},
    {700, 900, 1200, 1700},   {800, 1000, 1300, 1800},  {900, 1100, 1400, 1900},
    {1000, 1200, 1500, 2000}, {1100, 1300, 1500, 2000}, {1200, 1200, 1500, 2000},
    {1300, 1200, 1500, 2000}, {1400, 1200, 1500, 2000}};

}  // namespace

namespace Constants {

using enum TreasureData::Type;

const std::vector<int> INITIAL_CHARACTER_IDS{1001, 1002, 1003};

// Integer division makes neighbouring species share a score: 1 to 3 give 10, 4 and 5 give 20, 16
// and 17 give 80, whatever the level.
const std::map<int, int> BIRD_SCORES =
    ForEveryBird([](UnitData bird) { return 10 * std::max(1, bird.gid / 2); });
const std::map<int, int> FIND_REWARDS = ForEveryBird([](UnitData bird) { return bird.lev; });
// Bird 1004 reads row 3, column 0 and gets 100. Birds 1001 to 1003 read 0 and so have no key; a
// change to INITIAL_CHARACTER_IDS needs a matching change in kUnlockCoins.
const std::map<int, int> UNLOCK_REWARDS =
    ForEveryBird([](UnitData bird) { return kUnlockCoins[bird.gid - 1][bird.lev - 1]; });

// The weights add up to 40, of which the crate has 10, so one draw in four goes on to
// TREASURE_CRATES.
const std::vector<TreasureData> TREASURES{
    {Coins, 1, 1}, {Coins, 2, 2}, {Coins, 3, 3}, {Coins, 4, 4}, {Coins, 5, 5}, {Coins, 5, 5},
    {Coins, 4, 4}, {Coins, 3, 3}, {Coins, 2, 2}, {Coins, 1, 1}, {Crate, 0, 10}};

const std::vector<TreasureData> TREASURE_CRATES{
    {Coins, 20, 70},    {Coins, 30, 60},   {Coins, 50, 50},  {Coins, 100, 30}, {Coins, 500, 10},
    {Coins, 1000, 4},   {Coins, 2000, 2},  {Coins, 3000, 1}, {LifeItem, 1, 8}, {LifeItem, 2, 4},
    {LifeItem, 3, 2},   {TimeItem, 1, 10}, {TimeItem, 2, 5}, {TimeItem, 3, 3}, {EraserItem, 1, 17},
    {EraserItem, 2, 8}, {EraserItem, 3, 5}};

const std::vector<StickerProductData> STICKERS{
    {9, MoneyType::coin, 200},   {1, MoneyType::coin, 500},  {2, MoneyType::coin, 1000},
    {3, MoneyType::coin, 1000},  {4, MoneyType::coin, 1000}, {5, MoneyType::coin, 1000},
    {6, MoneyType::coin, 1000},  {7, MoneyType::coin, 1000}, {8, MoneyType::coin, 1000},
    {10, MoneyType::coin, 1000}, {11, MoneyType::ad, 3}};
const std::vector<int> INITIAL_STICKER_IDS;

// Place 2 wins back exactly the price. A player with score 500 is matched as 300 in the first
// league and as 700 in the third.
const std::vector<LeagueSetting> MULTI_LEAGUE{{-200, 250, {600, 250, 100, 0}},
                                              {0, 500, {1200, 500, 200, 0}},
                                              {200, 1000, {2400, 1000, 400, 0}}};

// Rows must stay in ascending order of score, because GetMatchRule searches from the end. At level
// 1 the first wave has 15 - 10 = 5 birds.
const std::vector<MatchRule> MULTI_MATCHING{
    {1, 199, {1, 2, 3}, {1, 2}, {}, -10, 1, 0},
    {2, 399, {3, 4, 5, 6}, {2}, {}, -8, 1, 0},
    {3, 599, {5, 6, 7, 8, 9}, {3, 4, 5}, {}, -5, 1, 0},
    {4, 799, {10, 11, 12, 13}, {6, 7, 8, 9, 10}, {}, -4, 1, 0},
    {5, 1199, {14, 15, 16}, {10, 11, 12}, {}, -3, 0, 0},
    {6, 1399, {13, 14, 15, 16}, {16, 17, 18, 19}, {}, -2, -1, 1},
    {7, 1599, {17, 18, 19, 20, 21}, {20, 21, 22}, {}, -1, -2, 1},
    {8, 1799, {20, 21, 22, 23}, {23, 24}, {}, 0, -3, 1},
    {9, 2000, {22, 23, 24, 25}, {24, 25}, {}, 1, -5, 1}};

const std::map<std::string, std::string>& ANALYTIC_OPTIONS() {
  return ServiceKeys::instance().analytics;
}

const std::map<std::string, std::string>& AD_OPTIONS() { return ServiceKeys::instance().ads; }

const MatchRule& GetMatchRule(int score) {
  // The comparison is strict: 1399 still gets level 5, and 1400 gets level 6.
  const auto rule = std::find_if(MULTI_MATCHING.rbegin(), MULTI_MATCHING.rend(),
                                 [score](const MatchRule& row) { return row.score < score; });
  return rule == MULTI_MATCHING.rend() ? MULTI_MATCHING.front() : *rule;
}

const MatchRule& GetMatchRule() { return GetMatchRule(GameData::instance().GetMultiScore()); }

std::array<int, 4> GetRankScores(int level, bool isRandom) {
  std::array<int, 4> scores = MULTI_RANK_SCORES;
  if (isRandom) {
    // With nine rules the factor is 10 - level tenths: level 1 turns 100 into 90, level 9 into 10.
    // Another row in MULTI_MATCHING raises the factor of every level.
    const float tenths = static_cast<float>(MULTI_MATCHING.size() + 1) - static_cast<float>(level);
    for (int& score : scores) score = Jorvu::RoundToInt(tenths * static_cast<float>(score) * 0.1f);
  }
  return scores;
}

}  // namespace Constants
