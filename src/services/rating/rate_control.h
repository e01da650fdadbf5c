#pragma once

#include <string_view>
#include <vector>

#include "core/scene/singletons.h"

namespace Jorvu {

enum class RatePromptType { None = 0, Once = 1, ConditionPassed = 2 };
// Ask once, or again and again until the player has rated.
enum class RatePromptRepeatType { Once = 0, Rated = 1 };
enum class RateCondition { LaunchTime = 0, Count = 1, Time = 2 };

struct RatePromptRule {
  RateCondition condition = RateCondition::LaunchTime;
  // A number of checks for Count, else seconds.
  int amount = 0;
};

// Keeps the books on asking the player to rate the game, and opens the store's review page. Every
// new build starts the books afresh.
class RateControl : public SingletonMB<RateControl> {
 public:
  static constexpr std::string_view LAST_VERSION = "_RATE_LAST_VERSION";
  static constexpr std::string_view FIRST_LAUNCH_TIME = "_RATE_FIRST_LAUNCH_TIME";
  static constexpr std::string_view CHECK_COUNT = "_RATE_CHECK_COUNT";
  static constexpr std::string_view ASKED = "_RATE_ASKED";
  static constexpr std::string_view LAST_ASKED_TIME = "_RATE_LAST_ASKED_TIME";
  static constexpr std::string_view RATED = "_RATE_RATED";

  void Init(int version);
  // Asking counts: every Count rule that is reached raises the stored count, pass or fail.
  bool ShouldPrompt(RatePromptType promptType, RatePromptRepeatType repeatType,
                    const std::vector<RatePromptRule>& rules = {});
  // An empty id means this game.
  void ShowPrompt(std::string_view appId = {});

  // In seconds; 0 when the moment is not on record.
  int timeSinceFirstLaunch() const;
  int timeSinceLastAsked() const;
  bool asked() const;
  bool rated() const;
};

}  // namespace Jorvu
