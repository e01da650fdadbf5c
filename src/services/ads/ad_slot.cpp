/*
 * Runs one ad from load to result. Show either shows a loaded ad or starts a load, and keeps the
 * caller's callback in onClose, which also marks that a show is waiting. The ad's callbacks push
 * states, and DoCheckEvents takes one each frame until a state or the time-out gives a result,
 * then answers through onClose, which loads the next ad. Creating or destroying an ad resets the
 * shared flags and the queue, so no state of an old ad is taken for one of the new.
 */
#include "services/ads/ad_slot.h"

#include "core/timing/wait_util.h"
#include "engine/base/format.h"
#include "engine/base/time.h"
#include "storage/device/device_util.h"

namespace Jorvu {
namespace {

using engine::AdFormat;

// A tenth of a second each.
constexpr int kRewardWaits = 5;

}  // namespace

void AdSlot::Show(AdServiceImpl::Result onComplete, int timeout) {
  loadTimeout = timeout;
  isRequestTimeout = false;
  if (!service.available()) return onComplete(false);

  onClose = {this, [this, onComplete](bool success) {
               engine::Guarded([&] { onComplete(success); });
               // The caller may have asked for another ad already, and a fetch would forget that.
               if (!onClose) Fetch();
             }};
  if (!isLoaded()) {
    CreateAd();
    // Armed only after CreateAd, which clears checkTimeout through StartCheckEvents. The time-out
    // covers the load alone: the first state taken from the queue turns it off.
    checkTimeout = true;
    loadStartedTime = engine::Time::realtimeSinceStartup();
    return;
  }
  // Without this routine the ad's states would stay in the queue and the caller would get no
  // result.
  if (!eventsTask.Running()) {
    const bool isVideo = format == AdFormat::Rewarded;
    engine::Log::Warning(engine::Format("[JORVU::AdServiceDevice] ++{0}:: {1} == null",
                                        isVideo ? "ShowRewardVideo" : "ShowInterstitial",
                                        isVideo ? "videoTask" : "interstitialTask"));
    StartCheckEvents();
  }
  ad->Show();
}

void AdSlot::Fetch() {
  if (!service.available()) return;
  onClose = {};
  if (!isLoaded()) CreateAd();
}

void AdSlot::Cancel() {
  onClose = {};
  DestroyAd();
  Fetch();
}

void AdSlot::CreateAd() {
  DestroyAd();
  ad = std::make_unique<engine::FullScreenAd>(format, unitId);
  ad->onLoaded = Queuing(AdState::AdLoaded);
  ad->onFailedToLoad = Queuing(AdState::AdFailedToLoad);
  ad->onFailedToShow = Queuing(AdState::AdFailedToShow);
  ad->onOpening = {this, [this] {
                     states.push_back(AdState::AdOpening);
                     // An interstitial has no reward to wait for, so opening is enough for its
                     // close to count as success.
                     if (format == AdFormat::Interstitial) completed = true;
                   }};
  ad->onEarnedReward = {this, [this] { completed = true; }};
  ad->onClosed = {this, &AdSlot::OnAdClosed};
  // Must come before Load, since it empties the queue and would wipe out a state pushed by a load
  // that ends at once.
  StartCheckEvents();
  ad->Load(CreateAdRequest());
}

void AdSlot::DestroyAd() {
  StopCheckEvents();
  ad.reset();
}

engine::AdRequest AdSlot::CreateAdRequest() const {
  engine::AdRequest request;
  // Asks for ads that are not personalised.
  if (DeviceUtil::IsGDPRCountry() && !service.GetGDPRConsent()) request.extras["npa"] = "1";
  return request;
}

engine::Callback<> AdSlot::Queuing(AdState state) {
  return {this, [this, state] { states.push_back(state); }};
}

void AdSlot::OnAdClosed() {
  const AdState incomplete =
      format == AdFormat::Rewarded ? AdState::AdWaitReward : AdState::AdFailedToShow;
  states.push_back(completed ? AdState::AdClosed : incomplete);
}

void AdSlot::StartCheckEvents() {
  StopCheckEvents();
  eventsTask = Task(*this, DoCheckEvents());
}

void AdSlot::StopCheckEvents() {
  rewardTask.Stop();
  eventsTask.Stop();
  completed = false;
  checkTimeout = false;
  states.clear();
}

engine::Routine AdSlot::DoCheckEvents() {
  std::optional<bool> result;
  while (!result) {
    co_yield WaitUtil::waitForEndOfFrame;
    result = states.empty() ? CheckTimeout() : HandleNextState();
  }
  // Comes before the callback, which may start a new routine in eventsTask; stopping afterwards
  // would end that one.
  eventsTask.Stop();
  onClose.CallOnce(*result);
}

std::optional<bool> AdSlot::HandleNextState() {
  checkTimeout = false;
  const AdState state = states.front();
  states.pop_front();
  switch (state) {
    case AdState::AdLoaded:
      // A show that came between the load and this step has used the ad already.
      if (onClose && isLoaded()) ad->Show();
      break;
    case AdState::AdFailedToLoad:
    case AdState::AdFailedToShow: return false;
    case AdState::AdOpening: onOpened(SecondsSinceLoadStarted()); break;
    case AdState::AdClosed: return true;
    case AdState::AdWaitReward:
      rewardTask.Stop();
      rewardTask = Task(*this, DoCheckRewardEvent());
      break;
    case AdState::None:
    case AdState::UserEarnedReward: break;
  }
  return std::nullopt;
}

std::optional<bool> AdSlot::CheckTimeout() {
  // With a timeout of 10, 9.9 seconds give no result yet and 10 seconds give false.
  if (!checkTimeout || SecondsSinceLoadStarted() < static_cast<float>(loadTimeout))
    return std::nullopt;
  checkTimeout = false;
  isRequestTimeout = true;
  return false;
}

// The network may report the close before the reward.
engine::Routine AdSlot::DoCheckRewardEvent() {
  // The wait comes first, and there are at most five: a reward 0.25 seconds after the close is
  // seen at the third, near 0.3 seconds, while none by the fifth, near 0.5 seconds, ends in
  // AdFailedToShow.
  int waits = 0;
  do {
    co_yield WaitUtil::waitForMilliseconds100RT;
  } while (!completed && ++waits < kRewardWaits);
  states.push_back(completed ? AdState::AdClosed : AdState::AdFailedToShow);
}

float AdSlot::SecondsSinceLoadStarted() const {
  return static_cast<float>(engine::Time::realtimeSinceStartup() - loadStartedTime);
}

}  // namespace Jorvu
