/*
 * Calls the analytics helpers one at a time and compares the exact line that each leaves in the
 * log, so a renamed enum member or parameter shows up as a changed line. The cases run in order on
 * one started AnalyticControl, and each takes its line out before the next reports.
 */
#include "game_services/analytic_helper.h"

#include "game_data/records/money.h"
#include "services/analytics/analytic_control.h"
#include "support/analytics_lines.h"
#include "support/engine_test.h"

namespace AnalyticHelper {
namespace {

using AnalyticHelperTest = EngineTest;

TEST_F(AnalyticHelperTest, GameMomentsAreSentUnderTheirMembersNames) {
  Jorvu::AnalyticControl::Init({});
  // Throws away whatever starting the analytics wrote, so that the first case finds its own line
  // alone.
  TakeAnalyticsLines();

  // The lambdas capture nothing and so convert to plain function pointers. InGameActions{9} shows
  // that a value without a member name goes out as its number, where the others go out as names.
  const std::pair<void (*)(), const char*> cases[] = {
      {[] { ReportRewardAdClick(RewardAdLocations::continueGame); }, "AD_CLICK name=continueGame"},
      {[] { ReportRewardAdShow("anywhere", 2); }, "AD_OPEN name=anywhere elapsed=2"},
      {[] { ReportRewardAdEnd(RewardAdLocations::ticket3, false); },
       "AD_END name=ticket3 success=0"},
      {[] { ReportInterstitialAd(InterstitialAdLocations::pause); }, "VIDEO_CLICK name=pause"},
      {[] { ReportInterstitialAdShow("pause", 1); }, "VIDEO_OPEN name=pause elapsed=1"},
      {[] { ReportInterstitialAdEnd("result", true); }, "VIDEO_SHOW name=result success=1"},
      {[] { ReportCrossPromotion(CrossPromotionLocations::result, "app"); },
       "CROSSPROMOTION_CLICK name=result app=app"},
      {[] { ReportReviewAction(ReviewActions::star5); }, "REVIEW_ACTION button=star5"},
      {[] { ReportButtonAction(EventNames::MULTI_ACTION, MultiActions::league2ad); },
       "MULTI_ACTION button=league2ad"},
      {[] { ReportButtonAction(EventNames::INGAME_ACTION, InGameActions{9}); },
       "INGAME_ACTION button=9"},
      {[] { ReportTutorialAction(TutorialTypes::ingame, false); }, "TUTORIAL_END type=ingame"},
      {[] { ReportGameStart(2); }, "PLAY_START mode=2"},
      {[] { ReportGameContinue(0, ContinueTypes::ad); }, "PLAY_CONTINUE mode=0 name=ad"},
      {[] { ReportGameEnd(0, 7); }, "PLAY_END mode=0 stage=7"},
      {[] { ReportMultiEnd(1, MultiEndTypes::disconnect, 4); },
       "MULTI_END league=1 end=disconnect stage=4"},
      {[] {
         // The type and the id are joined into one field, so a sticker with id 3 becomes
         // "sticker:3", while the amount of 1 travels on its own.
         ReportBuy({ProductItemType::sticker, 3, 1}, BuyLocations::slot);
       },
       "BUY cid=sticker:3 where=slot amount=1"},
  };
  for (const auto& [report, line] : cases) {
    report();
    // Comparing the whole list also fails when a report writes a second line or none.
    EXPECT_EQ(TakeAnalyticsLines(), std::vector<std::string>{line});
  }
}

}  // namespace
}  // namespace AnalyticHelper
