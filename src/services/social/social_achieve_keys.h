#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// The game's registration with the games service: two leaderboards, and three ladders of ten
// achievements whose ids are paired by position with the values that complete them. The ids are
// stored in the player's data folder, so they must not change.
namespace SocialAchieveKeys {

inline constexpr size_t kLadderSteps = 10;
using Scores = std::array<int, kLadderSteps>;
using Keys = std::array<const char*, kLadderSteps>;

// Bird characters owned.
inline constexpr Scores ACHIEVE_UNLOCK_SCORES{5, 8, 10, 15, 20, 25, 30, 35, 40, 45};
inline constexpr Keys ACHIEVE_UNLOCK_KEYS{
    "achv_birds_kept_01", "achv_birds_kept_02", "achv_birds_kept_03", "achv_birds_kept_04",
    "achv_birds_kept_05", "achv_birds_kept_06", "achv_birds_kept_07", "achv_birds_kept_08",
    "achv_birds_kept_09", "achv_birds_kept_10"};

// Birds found in all.
inline constexpr Scores ACHIEVE_FIND_SCORES{10, 20, 50, 100, 150, 200, 500, 1000, 5000, 10000};
inline constexpr Keys ACHIEVE_FIND_KEYS{
    "achv_birds_seen_01", "achv_birds_seen_02", "achv_birds_seen_03", "achv_birds_seen_04",
    "achv_birds_seen_05", "achv_birds_seen_06", "achv_birds_seen_07", "achv_birds_seen_08",
    "achv_birds_seen_09", "achv_birds_seen_10"};

// The score of one game.
inline constexpr Scores ACHIEVE_SCORE_SCORES{1000,  2000,  3000,  5000,  10000,
                                             15000, 20000, 30000, 50000, 100000};
inline constexpr Keys ACHIEVE_SCORE_KEYS{
    "achv_game_score_01", "achv_game_score_02", "achv_game_score_03", "achv_game_score_04",
    "achv_game_score_05", "achv_game_score_06", "achv_game_score_07", "achv_game_score_08",
    "achv_game_score_09", "achv_game_score_10"};

inline constexpr const char* LEADER_FIND = "leader_birds_found";
inline constexpr const char* LEADER_SCORE = "leader_best_scores";

// The ids of all three ladders, in the order above.
inline std::vector<std::string> AllAchieveKeys() {
  std::vector<std::string> ids;
  for (const Keys* ladder : {&ACHIEVE_UNLOCK_KEYS, &ACHIEVE_FIND_KEYS, &ACHIEVE_SCORE_KEYS}) {
    ids.insert(ids.end(), ladder->begin(), ladder->end());
  }
  return ids;
}

}  // namespace SocialAchieveKeys
