/*
 * Decides from stored times, counts and flags whether to ask the player for a rating. Init has to
 * run first, since it dates the first launch and clears the other records when the version changes
 * or no launch time is stored. ShouldPrompt reads these records and, for some rules, updates them,
 * so calling it is more than a query.
 */
#include "services/rating/rate_control.h"

#include "storage/device/device_util.h"
#include "storage/prefs/encrypted_player_prefs.h"
#include "storage/time/time_util.h"

namespace Jorvu {
namespace {

using EncryptedPlayerPrefs::GetInt;
using EncryptedPlayerPrefs::SetInt;

int SecondsSince(std::string_view timeKey) {
  const int then = GetInt(timeKey);
  return then == 0 ? 0 : TimeUtil::GetTimeStamp() - then;
}

}  // namespace

void RateControl::Init(int version) {
  const bool isNewBuild = version != GetInt(LAST_VERSION);
  if (isNewBuild) SetInt(LAST_VERSION, version);
  if (!isNewBuild && GetInt(FIRST_LAUNCH_TIME) != 0) return;
  SetInt(FIRST_LAUNCH_TIME, TimeUtil::GetTimeStamp());
  for (const std::string_view key : {CHECK_COUNT, ASKED, LAST_ASKED_TIME, RATED}) SetInt(key, 0);
}

bool RateControl::ShouldPrompt(RatePromptType promptType, RatePromptRepeatType repeatType,
                               const std::vector<RatePromptRule>& rules) {
  const bool repeats = repeatType == RatePromptRepeatType::Rated;
  if (promptType == RatePromptType::None) return false;
  if (promptType == RatePromptType::Once) return repeats ? !rated() : !asked();
  if (rated() || (!repeats && asked())) return false;

  bool passed = true;
  // There is no early exit: after a failed rule passed stays false, yet later Count rules still
  // raise the count.
  for (const RatePromptRule& rule : rules) {
    switch (rule.condition) {
      case RateCondition::LaunchTime: passed &= timeSinceFirstLaunch() >= rule.amount; break;
      case RateCondition::Count:
        passed &= SetInt(CHECK_COUNT, GetInt(CHECK_COUNT) + 1) >= rule.amount;
        // With an amount of 3 the stored count goes 1, 2, 3; the third check passes and, when
        // repeating, the count restarts from 0. Here passed covers only the rules up to this one,
        // so their order in the list matters.
        if (passed && repeats) SetInt(CHECK_COUNT, 0);
        break;
      case RateCondition::Time:
        passed &= timeSinceLastAsked() >= rule.amount;
        if (passed && repeats) SetInt(LAST_ASKED_TIME, TimeUtil::GetTimeStamp());
        break;
    }
  }
  return passed;
}

void RateControl::ShowPrompt(std::string_view appId) { DeviceUtil::OpenMarketForReview(appId); }

int RateControl::timeSinceFirstLaunch() const { return SecondsSince(FIRST_LAUNCH_TIME); }
int RateControl::timeSinceLastAsked() const { return SecondsSince(LAST_ASKED_TIME); }
bool RateControl::asked() const { return GetInt(ASKED) == 1; }
bool RateControl::rated() const { return GetInt(RATED) == 1; }

}  // namespace Jorvu
