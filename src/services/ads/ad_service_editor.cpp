/*
 * Stands in for an ad service by keeping a banner flag and answering shows from a timer; a routine
 * holds the banner back until the time set by SetFirstBannerDelay.
 */
#include "services/ads/ad_service_editor.h"

#include "storage/time/time_util.h"

namespace Jorvu {

void AdServiceEditor::Init(const Options&, bool, bool, Result onStarted) {
  if (onStarted) onInitialized().AddListener(std::move(onStarted));
  inited = true;
  RaiseInitialized();
}

// A delay of 30 set at 1000 holds the banner until 1030; a waiting LazyShowBanner rereads the time
// each frame.
void AdServiceEditor::SetFirstBannerDelay(int seconds) {
  bannerAvailableTime = TimeUtil::GetTimeStamp() + seconds;
}

void AdServiceEditor::ShowBanner(bool) {
  taskLazyShowBanner.Stop();
  taskLazyShowBanner = Task(*this, LazyShowBanner());
}

void AdServiceEditor::HideBanner(bool) {
  taskLazyShowBanner.Stop();
  bannerVisible = false;
}

engine::Routine AdServiceEditor::LazyShowBanner() {
  while (TimeUtil::GetTimeStamp() < bannerAvailableTime) co_yield engine::Wait::NextFrame();
  bannerVisible = true;
}

void AdServiceEditor::SucceedSoon(Result onComplete) {
  constexpr float kPretendSeconds = 0.5f;
  if (inited)
    TaskUtil::DelayCall(kPretendSeconds, {this, [onComplete] { onComplete(true); }}, true);
}

}  // namespace Jorvu
