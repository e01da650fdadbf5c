/*
 * Covers three device helpers: local notifications handed over when the game pauses, cropping and
 * overlaying of screenshots, and running an external program. The notification part relies on
 * pausing the run and moving its clock, while the other two call their helpers directly and
 * compare the result.
 */
#include "engine/device/notifications.h"
#include "services/diagnostics/debug_control.h"
#include "services/diagnostics/screen_shot_maker.h"
#include "services/notifications/local_notification_control.h"
#include "support/engine_test.h"

namespace Jorvu {
namespace {

using DeviceServicesTest = EngineTest;

// Fire dates are local time, so taking them for UTC would shift the delays by the nine hours of
// Seoul.
TEST_F(DeviceServicesTest, APauseSchedulesWhatIsStillToComeSoonestFirst) {
  config.timeZone = "Asia/Seoul";
  Restart();
  auto& control = LocalNotificationControl::instance();
  control.Init();
  // Dates already past are dropped and delays become whole seconds, with halves going to the even
  // one: 10.5 gives 10 and 11.5 gives 12.
  for (const double seconds : {300.0, -5.0, 10.5, 11.5}) {
    control.AddNotificationData(
        {.title = "t",
         .fireDate = DateTime::UtcNow().ToLocalTime() + TimeSpan::FromSeconds(seconds)});
  }
  // The second pause schedules the same list again and must not double it.
  for (const bool paused : {true, false, true}) run->SetPaused(paused);
  std::vector<int64_t> delays;
  for (const auto& entry : engine::Notifications::scheduled()) delays.push_back(entry.delayMs);
  EXPECT_EQ(delays, (std::vector<int64_t>{10'000, 12'000, 300'000}));

  Wait(13);
  EXPECT_EQ(engine::Notifications::showing().size(), 2u);
  run->SetPaused(false);
  EXPECT_TRUE(engine::Notifications::showing().empty());
}

TEST_F(DeviceServicesTest, ScreenshotsAreCroppedAndOverlaid) {
  using namespace ScreenShotOptionExtension;
  const auto numbers = [](engine::PixelRect r) { return std::vector{r.x, r.y, r.width, r.height}; };
  // The default crop is centred: 192 is 0.6 of 320 and starts at (320 - 192) / 2 = 64; 227 is 0.4
  // of 569 cut down and starts at (569 - 227) / 2 = 171.
  EXPECT_EQ(numbers(Crop({}, 320, 569)), (std::vector{64, 171, 192, 227}));
  const ScreenShotOption corner{0.5f, 0.5f, AnchorHorizontal::Right, 0.1f, AnchorVertical::Top, 0};
  EXPECT_EQ(numbers(Crop(corner, 100, 100)), (std::vector{50, 0, 50, 50}));
  // For the same top anchor, Crop counts y down from the top and Place up from the bottom, hence 0
  // and 50.
  EXPECT_EQ(numbers(Place(corner, {100, 100}, {10, 10})), (std::vector{45, 50, 50, 50}));

  auto stamp = std::make_shared<engine::Texture>(1, 1);
  stamp->SetPixel(0, 0, {255, 0, 0, 255});
  auto& maker = NewObject().Add<ScreenShotMaker>();
  maker.overlay = stamp;
  maker.merge = corner;
  const engine::Texture picture = maker.TakeCroppedScreenShot(100, 100, {1, 1});
  EXPECT_EQ(picture.GetPixel(60, 10).r, 255);
  EXPECT_EQ(picture.GetPixel(60, 90).r, 0);
}

// Both echo calls end normally, so the verdict rests on the printed text. $HOME comes back
// unexpanded, as no shell reads it.
TEST_F(DeviceServicesTest, AProgramRunsWithoutAShell) {
  ProcessUtil::CallExternalProgram("echo", "\" 1 \"");
  EXPECT_EQ(warnings.back(), "SUCCESS");
  ProcessUtil::CallExternalProgram("echo", "$HOME; false");
  EXPECT_EQ(warnings.back(), "FAIL\n\n$HOME; false\n\n");
  ProcessUtil::CallExternalProgram("no-such-program", "");
  EXPECT_TRUE(TookError("no-such-program"));
}

}  // namespace
}  // namespace Jorvu
