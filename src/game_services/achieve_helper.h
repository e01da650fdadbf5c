#pragma once

#include <string>
#include <vector>

#include "engine/base/callback.h"

namespace Jorvu {
class UINavigationController;
}

// The game's bridge to the achievement engine: found birds go in, new bird characters come out. A
// reward id is the id of the bird that an achievement grants.
namespace AchieveHelper {

// How far the player is from one bird, for the bird book.
struct AchieveStatus {
  std::string ToString() const;
  // A status is a copy of the figures of one moment, so there is nothing to refresh.
  void UpdateItemInfo(const AchieveStatus&) {}

  int rewardId = 0;
  // 0 when no achievement grants the bird.
  int achieveId = 0;
  // A text for Localization2.
  std::string desc;
  int current = 0;
  int total = 0;
  float progress = 0;
  int pose = -1;
  int character = -1;
};

// After the achievement engine's own Init.
void Init();

// Counts a found target, saves the counters, and answers the birds that this unlocks. They are not
// granted yet: hand them to OpenRewardFeedback in the same frame.
std::vector<int> SetFound(int gid, int lev);
std::vector<int> GetRewards(const std::vector<int>& achieveIds);
void SetRewards(const std::vector<int>& rewardIds);

// Grants all the birds at once, shows a level-up panel for each in turn, and calls onClose after
// the last. Without birds it answers false and never calls onClose.
bool OpenRewardFeedback(Jorvu::UINavigationController& controller,
                        const std::vector<int>& rewardIds, engine::Callback<> onClose);
// The same for whatever has been unlocked since the last check.
bool OpenRewardFeedback(Jorvu::UINavigationController& controller, engine::Callback<> onClose);

// How often exactly this bird was found.
int GetAchieveItemScore(int birdId);
// For a bird that no achievement grants, the figures are its found count and the progress is 1.
AchieveStatus GetAchieveStatus(int rewardId);
// 1 once unlocked; 0 for a bird that no achievement grants.
float GetAchieveProgress(int rewardId);

}  // namespace AchieveHelper
