/*
 * Checks when RateControl asks for a rating, using its stored counters and times. ShouldPrompt
 * also updates these books, so the order and number of calls decide the later answers.
 */
#include "services/rating/rate_control.h"
#include "storage/prefs/encrypted_player_prefs.h"
#include "support/engine_test.h"

namespace Jorvu {
namespace {

using RatingTest = EngineTest;
using EncryptedPlayerPrefs::GetInt;
using EncryptedPlayerPrefs::SetInt;
using Repeat = RatePromptRepeatType;

RateControl& rate() { return RateControl::instance(); }

// One letter a check: Y asks, n does not.
std::string Checks(int count, Repeat repeat, const std::vector<RatePromptRule>& rules) {
  std::string answers;
  while (count-- > 0)
    answers += rate().ShouldPrompt(RatePromptType::ConditionPassed, repeat, rules) ? 'Y' : 'n';
  return answers;
}

TEST_F(RatingTest, OnlyANewBuildStartsTheBooksAfresh) {
  rate().Init(1);
  SetInt("_RATE_RATED", 1);
  *config.virtualClockStart += 100;
  Restart();
  rate().Init(1);
  EXPECT_EQ(rate().timeSinceFirstLaunch(), 100);
  EXPECT_FALSE(rate().ShouldPrompt(RatePromptType::Once, Repeat::Rated));
  // A stored rating silences only the Rated repeat. This yes is itself remembered, which makes the
  // next Once check answer n.
  EXPECT_TRUE(rate().ShouldPrompt(RatePromptType::Once, Repeat::Once));
  EXPECT_EQ(Checks(1, Repeat::Once, {}), "n");

  rate().Init(2);
  EXPECT_EQ(rate().timeSinceFirstLaunch(), 0);
  EXPECT_EQ(Checks(1, Repeat::Once, {}), "Y");
}

TEST_F(RatingTest, RulesCountAndRepeat) {
  rate().Init(1);
  // With Rated, a yes sets the counter back, so every third check asks; with Once it runs on, and
  // 3 and 4 both pass.
  EXPECT_EQ(Checks(6, Repeat::Rated, {{RateCondition::Count, 3}}), "nnYnnY");
  EXPECT_EQ(Checks(4, Repeat::Once, {{RateCondition::Count, 3}}), "nnYY");
  // All rules have to hold. The four checks above plus these two make the count 6, but 60 seconds
  // since launch have not passed.
  EXPECT_EQ(Checks(2, Repeat::Rated, {{RateCondition::LaunchTime, 60}, {RateCondition::Count, 3}}),
            "nn");
  EXPECT_EQ(GetInt("_RATE_CHECK_COUNT"), 6) << "counted, and not reset, behind a failed rule";

  Wait(3);
  EXPECT_EQ(Checks(1, Repeat::Rated, {{RateCondition::Time, 2}}), "n") << "never asked before";
  // Dating the last request to the first launch puts it at least three seconds back, past the 2
  // required; the yes renews that time, so the second check fails.
  SetInt("_RATE_LAST_ASKED_TIME", GetInt("_RATE_FIRST_LAUNCH_TIME"));
  EXPECT_EQ(Checks(2, Repeat::Rated, {{RateCondition::Time, 2}}), "Yn");
}

}  // namespace
}  // namespace Jorvu
