/*
 * Runs house adverts over the game: showing a loaded one opens a device screen, and a step in the
 * input phase of each frame counts it down and closes it. One load pays for one attempt to show.
 * Outcomes travel through the delayed replies, so handlers are not called from inside the request
 * itself.
 */
#include "engine/device/ad_network.h"

#include "engine/base/per_run.h"
#include "engine/base/time.h"
#include "engine/loop/application.h"

namespace engine {

void FullScreenAd::Load(AdRequest adRequest) {
  AdNetwork& network = AdNetwork::instance();
  ++network.loads;
  network.request = std::move(adRequest);
  // The outcome is settled when the load is asked for, so changing the conditions during the wait
  // affects later loads only.
  const bool succeeds = !unitId.empty() && !network.conditions.failToLoad;
  const auto finish = [this, succeeds] {
    loaded = succeeds;
    (succeeds ? onLoaded : onFailedToLoad)();
  };
  network.replies.After(network.conditions.loadSeconds, {this, finish});
}

void FullScreenAd::Show() {
  AdNetwork& network = AdNetwork::instance();
  // The exchange comes first, so an attempt that fails uses up the load too, and an advert that
  // was not loaded never reaches Present.
  const bool opened = std::exchange(loaded, false) && network.Present(*this);
  network.replies.After(0, {this, [this, opened] { (opened ? onOpening : onFailedToShow)(); }});
}

AdNetwork& AdNetwork::instance() { return PerRun<AdNetwork>(); }

AdNetwork::AdNetwork() { Application::On(Phase::Input).Add({this, &AdNetwork::RunAdvert}); }

void AdNetwork::Start(Callback<const std::vector<AdapterStatus>&> onStarted) {
  const auto finish = [this, onStarted] {
    started = true;
    onStarted(adapters());
  };
  replies.After(0, {this, finish});
}

std::vector<AdNetwork::AdapterStatus> AdNetwork::adapters() const {
  std::vector<AdapterStatus> list{{"House", started}};
  // The partners take the player's consent but have no adverts to serve.
  for (int i = 1; i <= kPartnerCount; ++i) list.push_back({"Partner " + std::to_string(i), false});
  return list;
}

void AdNetwork::SetPartnerConsent(PartnerConsent consent) {
  // Dropping the old entry and appending the new one keeps the list in telling order: telling 0,
  // 1, then 0 again leaves 1, 0.
  std::erase_if(consents, [&](const auto& told) { return told.partner == consent.partner; });
  consents.push_back(std::move(consent));
}

void AdNetwork::OpenTestSuite() { testSuiteScreen.Open(DeviceScreen::kAdTestSuite); }

bool AdNetwork::Present(FullScreenAd& ad) {
  if (conditions.failToShow || showing) return false;
  showing = ad;
  remaining = kAdvertSeconds;
  // The end is a moment on the clock that AdvertClock picks, so pauseInBackground has to keep its
  // value until the advert ends.
  endTime = AdvertClock() + kAdvertSeconds;
  if (!advertScreen.Open(DeviceScreen::kAdvert)) showing = nullptr;
  return showing != nullptr;
}

void AdNetwork::RunAdvert() {
  if (!showing) return advertScreen.Close();
  // A screen that went away before the time ran out counts as closed early, and earns nothing.
  if (!advertScreen.isOpen()) return FinishAdvert(false);
  remaining = static_cast<float>(endTime - AdvertClock());
  if (remaining <= 0) FinishAdvert(true);
}

void AdNetwork::FinishAdvert(bool watched) {
  const Ref<FullScreenAd> ad = std::exchange(showing, nullptr);
  advertScreen.Close();
  if (watched && ad->format == AdFormat::Rewarded) {
    // Without a late reward this is queued before the close. With one of 2 seconds, the close is
    // due first and the reward 2 seconds on.
    replies.After(conditions.lateRewardSeconds.value_or(0),
                  {ad.get(), [ad] { ad->onEarnedReward(); }});
  }
  replies.After(0, {ad.get(), [ad] { ad->onClosed(); }});
}

double AdNetwork::AdvertClock() const {
  return pauseInBackground ? Time::unscaledTime() : Time::realtimeSinceStartup();
}

}  // namespace engine
