/*
 * Sends reports through the AnalyticControl functions and compares the text lines or map entries
 * that the backends make of them. Init chooses the backend, either by default or from the object
 * passed in, and the reports that follow go to it. TakeAnalyticsLines hands over the lines written
 * since it was last called, so each comparison covers just the reports made in between.
 */
#include "engine/base/run_config.h"
#include "engine/device/analytics_log.h"
#include "services/analytics/analytic_control.h"
#include "services/analytics/analytics_backends.h"
#include "services/analytics/multi_analytics_impl.h"
#include "storage/files/asset_providers.h"
#include "support/analytics_lines.h"
#include "support/engine_test.h"

namespace Jorvu {
namespace {

using namespace AnalyticControl;
using Lines = std::vector<std::string>;
using AnalyticsTest = EngineTest;

// The lines written by the start itself are taken and dropped here, so that the tests compare
// their own reports only.
void StartEventLog() {
  Init({{"API_KEY", "KEY"}});
  TakeAnalyticsLines();
}

TEST_F(AnalyticsTest, EachReportBecomesItsStandardEvent) {
  TrackCustomEvent("TOO_EARLY");
  EXPECT_EQ(TakeAnalyticsLines(), Lines{});
  StartEventLog();

  // The lambdas capture nothing, which is what lets them convert to plain function pointers. Lines
  // are compared whole, so the order of the fields counts as well as their values. An empty text
  // leaves its field out: the server error has no description and the completed purchase no where.
  const std::pair<void (*)(), const char*> cases[] = {
      {[] { TrackClientError("7", "here", "why"); },
       "[error] name=ERROR_CLIENT message=7 class=here cid=7 where=here description=why"},
      {[] { TrackServerError("7", "here", ""); },
       "[error] name=ERROR_SEREVR message=7 class=here cid=7 where=here"},
      {[] { RecordCustomException("404", "Get", "http://example.com/a"); },
       "[error] name=ERROR_CLIENT message=CUSTOM_EXCEPTION class=404: Get cid=CUSTOM_EXCEPTION "
       "where=404: Get"},
      {[] { SetUserId("id", "name"); }, "[user] id=id"},
      {[] { TrackLogin("id", ""); }, "LOGIN user_id=id"},
      {[] { TrackView("shop", "tab"); }, "PAGE_VIEW cid=shop extra=tab"},
      {[] { TrackPromotionClickDownload("app"); }, "PROMOTION_CLICK cid=app"},
      {[] { TrackPromotionInstalled("app"); }, "PROMOTION_INSTALLED cid=app"},
      {[] { TrackSocial("gift", 2); }, "SOCIAL cid=gift amount=2"},
      {[] { TrackWatchAds("shop"); }, "WATCH cid=shop"},
      {[] {
         // The caller's own cid gives way to the name of the event, yet keeps its place in the
         // map: cid=old, a=b becomes cid=shop, a=b.
         TrackWatchAdsComplete("shop", TextMap{{"cid", "old"}, {"a", "b"}});
       },
       "WATCH_COMPLETE cid=shop a=b"},
      {[] { TrackBuy("life", 3, "shop"); }, "BUY cid=life where=shop amount=3"},
      {[] { TrackBuyComplete("life", 3, ""); }, "BUY_COMPLETE cid=life success=1 amount=3"},
      {[] { TrackUse("life", 1, "game"); }, "USE cid=life success=1 where=game amount=1"},
      {[] { TrackTutorial(2); }, "TUTORIAL_COMPLETE cid=TUTO_2 success=1"},
      {[] { TrackTutorialStart(2); }, "TUTORIAL_COMPLETE cid=TUTO_SE_2 success=0"},
      {[] { TrackTutorialEnd(2); }, "TUTORIAL_COMPLETE cid=TUTO_SE_2 success=1"},
      {[] { TrackPlaying(4); }, "GAME_PLAYING cid=PLAYING_4 success=1"},
      {[] { TrackPlayingStart(4); }, "GAME_PLAYING cid=PLAYING_4"},
      {[] { TrackPlayingEnd(4, 12.5f, false); }, "GAME_CLEAR cid=PLAYING_4 success=0 score=12.50"},
      {[] {
         // A key without a value is still written, with nothing after the equals sign, and is not
         // dropped like an empty text argument.
         TrackCustomEvent("MINE", ObjectMap{{"n", 5}, {"none", std::nullopt}, {"x", 1.5f}});
       },
       "MINE n=5 none= x=1.5"},
  };
  for (const auto& [report, line] : cases) {
    report();
    EXPECT_EQ(TakeAnalyticsLines(), Lines{line});
  }
}

// The path climbs out of the folder, so the write fails, and the failure has to reach analytics by
// itself as exactly one line. The ASSERT on the size guards the access to lines[0].
TEST_F(AnalyticsTest, AFailedFileWriteIsReportedAsACustomException) {
  StartEventLog();
  StreamingAssetUtil::WriteBytes("../outside", "x");
  const Lines lines = TakeAnalyticsLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("cid=CUSTOM_EXCEPTION"), std::string::npos);
}

// The same two reports are made before and after one frame. Before it, the login leaves no trace
// and the error only its log line; after it, both also appear as events, and the login sets the
// platform property and the crash user too. The log line comes last, behind the event of the same
// error.
TEST_F(AnalyticsTest, TheCrashLogBackendWritesOnlyErrorLinesUntilItsCheckHasAnswered) {
  Init(std::make_shared<CrashLogImpl>(), {});
  const auto report = [] {
    TrackLogin("id", "7");
    TrackClientError("code", "here", "why");
    return TakeAnalyticsLines();
  };
  EXPECT_EQ(report(), Lines{"[log] line=here:: code:: why"});
  Step();
  EXPECT_EQ(report(),
            (Lines{"[property] name=platform value=7", "LOGIN user_id=id platform=7",
                   "[crash_user] id=id", "ERROR_CLIENT cid=code where=here description=why",
                   "[log] line=here:: code:: why"}));
}

// A subfolder that does not exist stands for a folder that cannot be written. InitOnly starts the
// crash log without making it the analytics backend, and the frame that follows gives its check
// time to answer.
TEST_F(AnalyticsTest, TheCrashLogSaysWhenItCannotStart) {
  engine::CurrentRun().dataFolder += "/missing";
  CrashLogImpl::InitOnly();
  Step();
  EXPECT_TRUE(TookError(
      "[JORVU:CrashLogImpl] Could not resolve all dependencies: DataFolderNotWritable. Crash "
      "reports are not collected in this session, as the data folder " +
      engine::CurrentRun().dataFolder + " cannot be written."));
}

// A backend that asks for object maps and keeps what it hears, in the order of the entries. The
// using declaration is needed because overriding one TrackWatchAds would otherwise hide the base
// class's other overloads.
struct ObjectBackend : AnalyticsImpl {
  using AnalyticsImpl::TrackWatchAds;

  AnalyticParameterType parameterType() const override {
    return AnalyticParameterType::StringObject;
  }
  void TrackWatchAds(Text, ObjectMap& parameters) override {
    for (const auto& [key, value] : parameters.entries())
      heard += key + "=" + value->ToText() + ";";
  }

  std::string heard;
};

// Backends share what is added to the parameters, even across the two kinds of map. The caller
// passes a=1 as text; the first backend hears just that, the event log adds cid=shop for its line,
// and the last backend hears both. Changing the order of the AddImpl calls therefore changes what
// a backend receives.
TEST_F(AnalyticsTest, AFanOutFeedsItsBackendsInOrderEachInItsOwnKindOfMap) {
  const auto before = std::make_shared<ObjectBackend>(), after = std::make_shared<ObjectBackend>();
  const auto fanOut = std::make_shared<MultiAnalyticsImpl>();
  fanOut->AddImpl(before)
      .AddImpl(std::make_shared<EventLogImpl>())
      .AddImpl(std::make_shared<BuildKitImpl>())
      .AddImpl(after);
  Init(fanOut, {});
  TrackWatchAds("shop", TextMap{{"a", "1"}});
  EXPECT_EQ(before->heard, "a=1;");
  EXPECT_EQ(TakeAnalyticsLines(), Lines{"WATCH a=1 cid=shop"}) << "and no start line";
  EXPECT_EQ(after->heard, "a=1;cid=shop;");
}

}  // namespace
}  // namespace Jorvu
