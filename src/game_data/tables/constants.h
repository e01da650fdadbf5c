#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "game_data/records/money.h"

// One row of a treasure table.
struct TreasureData {
  // The values of `type`. A crate is never a result itself: it leads to a second draw.
  enum Type { Coins = 1, Crate = 2, LifeItem = 3, TimeItem = 4, EraserItem = 5 };

  int type = 0;
  int amount = 0;
  // The row's weight in the draw.
  int prob = 0;
};

// What a coin bird drops.
struct Treasure {
  bool isCrate = false;
  TreasureData data;
};

// How hard a league match is for a player whose league score lies above `score`.
struct MatchRule {
  int level = 0;
  int score = 0;
  // For each opponent, the skill settings (counted from 1) of which it draws one.
  std::vector<int> ai1, ai2, ai3;
  // Added to the rows of MULTI_LEVEL_BIRDS, MULTI_LEVEL_GROUP_EX and MULTI_LEVEL_GROUP_IN.
  int birds = 0;
  int groupEx = 0;
  int groupIn = 0;
};

struct LeagueSetting {
  // Added to the player's league score to choose the match rule.
  int scoreFactor = 0;
  int price = 0;
  // Coins for places 1 to 4.
  std::array<int, 4> reward{};
};

struct StickerProductData {
  int id = 0;
  MoneyType mt = MoneyType::none;
  int price = 0;
};

// The game's fixed tables. Tables by wave hold wave w in row w - 1.
namespace Constants {

inline constexpr int CHARACTER_ID_MAX = 17;
inline constexpr int CHARACTER_LEVEL_MAX = 4;
extern const std::vector<int> INITIAL_CHARACTER_IDS;

// By character id: the base score, the coins for finding the bird, and the coins for unlocking it.
// The initial characters have no unlock reward.
extern const std::map<int, int> BIRD_SCORES;
extern const std::map<int, int> FIND_REWARDS;
extern const std::map<int, int> UNLOCK_REWARDS;

extern const std::vector<TreasureData> TREASURES;
extern const std::vector<TreasureData> TREASURE_CRATES;

inline constexpr int STICKER_COUNT = 11;
// In the order of the shop.
extern const std::vector<StickerProductData> STICKERS;
extern const std::vector<int> INITIAL_STICKER_IDS;

// The single modes' waves: birds on the field, look-alikes wanted, and seconds.
extern const std::vector<int> F1_LEVEL_BIRDS;
extern const std::vector<int> F1_LEVEL_DUP;
extern const std::vector<float> F1_LEVEL_TIME;

// The match's waves: birds, look-alikes plus one, species cut from the top of the range, and
// species drawn from the rest.
extern const std::vector<int> MULTI_LEVEL_BIRDS;
extern const std::vector<int> MULTI_LEVEL_DUP;
extern const std::vector<int> MULTI_LEVEL_GROUP_EX;
extern const std::vector<int> MULTI_LEVEL_GROUP_IN;

inline constexpr int MULTI_SCORE_MAX = 2000;
inline constexpr std::array<int, 4> MULTI_RANK_SCORES{100, 30, -30, -100};
extern const std::vector<LeagueSetting> MULTI_LEAGUE;
extern const std::vector<MatchRule> MULTI_MATCHING;

// By seat.
inline constexpr std::array<engine::Color, 4> NAME_COLORS{
    engine::Color::FromRgb(0xE12C00), engine::Color::FromRgb(0xFACA27),
    engine::Color::FromRgb(0x0672F6), engine::Color::FromRgb(0x38DD27)};

// The alphabet of player codes, without the characters that are easily mistaken for each other.
inline constexpr std::string_view BASE27_CHARS = "KX7PAW3MDT9HBV4NEU8JCY6RFLG";

// The options for the analytics and ad services, from the ServiceKeys settings.
const std::map<std::string, std::string>& ANALYTIC_OPTIONS();
const std::map<std::string, std::string>& AD_OPTIONS();

// The last rule whose score lies below the given one; the first rule when none does.
const MatchRule& GetMatchRule(int score);
// The rule for the player's stored league score.
const MatchRule& GetMatchRule();
// What places 1 to 4 add to the league score. A random match counts for less, the higher its level.
std::array<int, 4> GetRankScores(int level, bool isRandom);

}  // namespace Constants
