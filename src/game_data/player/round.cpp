// GameData: the round being played, its result, and the league record.

#include <algorithm>
#include <cstdint>

#include "game_data/g.h"
#include "game_data/game.h"
#include "game_data/game_data.h"
#include "game_data/tables/constants.h"
#include "game_data/tables/game_settings.h"
#include "services/social/social_achieve_keys.h"
#include "services/social/social_control.h"
#include "storage/achievement/achieve_control.h"

namespace {

using Jorvu::SocialControl;
using Jorvu::Achievement::AchieveControl;

constexpr int kFirstPlace = 1;
constexpr int kLastPlace = 4;
constexpr int kLongestStreak = 4;

// Completes every step that the value has reached, and reports the way to the next. Below the first
// step nothing is reported.
void ReportLadder(const SocialAchieveKeys::Scores& steps, const SocialAchieveKeys::Keys& ids,
                  int value) {
  if (value < steps.front()) return;
  SocialControl& social = SocialControl::instance();
  for (size_t step = 0; step < steps.size(); ++step) {
    if (value < steps[step]) {
      social.SetAchievement(ids[step],
                            static_cast<float>(value) / static_cast<float>(steps[step]) * 100);
      return;
    }
    social.SetAchievement(ids[step], 100);
  }
}

}  // namespace

void GameData::ResetInGameData() {
  inGameScoreBest.Reset(scoreBest.Get());
  SetData(DataKey::SCORE_NOW, inGameScore.Reset(0));
  earnedCoin.Reset(0);
  SetData(DataKey::WAVE, wave.Reset(1));
  life.Reset(GameSettings::instance().lifeMax);
  foundBirds.clear();

  G::SetUsePausePanel(false);
  Game::SetStarted(false);
  Game::SetWillDie(false);
}

void GameData::IncrScore(int amount) {
  if (Game::mode() == GameMode::Tutorial) return;
  const int score = inGameScore.Incr(amount);
  SetData(DataKey::SCORE_NOW, score);
  if (score > inGameScoreBest.Get()) SetData(DataKey::SCORE_BEST, inGameScoreBest.Reset(score));
}

void GameData::NextWave() { SetData(DataKey::WAVE, wave.Incr(1)); }

bool GameData::CanIncrLife() const { return life.Get() < GameSettings::instance().lifeMax; }

bool GameData::IncrLife(int amount) {
  if (amount > 0 && life.Get() == GameSettings::instance().lifeMax) return false;
  life.Incr(amount);
  return true;
}

void GameData::IncrFoundBird(int id, int amount) {
  for (auto& [foundId, count] : foundBirds) {
    if (foundId != id) continue;
    count += amount;
    return;
  }
  foundBirds.emplace_back(id, amount);
}

void GameData::FlushInGameData() {
  AchieveControl& achievements = AchieveControl::instance();
  if (inGameScoreBest.Get() > scoreBest.Get()) {
    SetData(DataKey::SCORE_BEST, scoreBest.Reset(inGameScoreBest.Get()));
    UpdateSecret();
    achievements.Set("score_best", {}, {}, false, scoreBest.Get(), false);
  }
  if (GetScore() <= 0) return;
  ReportRecords(GetScore(), true);
}

void GameData::ReportEarnedRecords() {
  const int found = AchieveControl::instance().Get("found", {}, {}, false);
  // A player who has not played a round yet is not put on the leaderboards by signing in.
  ReportRecords(scoreBest.Get(), scoreBest.Get() > 0 || found > 0);
}

void GameData::ReportRecords(int roundScore, bool onLeaderboards) {
  using namespace SocialAchieveKeys;
  const int found = AchieveControl::instance().Get("found", {}, {}, false);
  SocialControl& social = SocialControl::instance();
  if (onLeaderboards) {
    social.SetScore(LEADER_FIND, found);
    // Only a round that scored puts a best on the board: one left early leaves the birds it found.
    if (scoreBest.Get() > 0) social.SetScore(LEADER_SCORE, scoreBest.Get());
  }
  ReportLadder(ACHIEVE_UNLOCK_SCORES, ACHIEVE_UNLOCK_KEYS, static_cast<int>(characters.size()));
  ReportLadder(ACHIEVE_FIND_SCORES, ACHIEVE_FIND_KEYS, found);
  ReportLadder(ACHIEVE_SCORE_SCORES, ACHIEVE_SCORE_KEYS, roundScore);
}

void GameData::RecordMultiPlay(int rank, int level, bool isRandom) {
  int64_t change = Constants::GetRankScores(level, isRandom).at(static_cast<size_t>(rank) - 1);
  multiPlayCount.Incr(1);
  if (!isRandom) {
    UpdateStreak(rank);
    if (rank == multiRankLast.Get()) change *= std::min(kLongestStreak, multiResultCount.Get());
  }
  multiScore.Reset(static_cast<int>(
      std::clamp<int64_t>(multiScore.Get() + change, 0, Constants::MULTI_SCORE_MAX)));
}

void GameData::UpdateStreak(int rank) {
  if (rank == multiRankLast.Get()) {
    multiResultCount.Incr(1);
    return;
  }
  // The place that breaks a streak does not start one of its own.
  const bool starts = multiRankLast.Get() == 0 && (rank == kFirstPlace || rank == kLastPlace);
  multiRankLast.Reset(starts ? rank : 0);
  multiResultCount.Reset(starts ? 1 : 0);
}
