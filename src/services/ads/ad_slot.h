#pragma once

#include <deque>
#include <memory>
#include <string>

#include "core/timing/task.h"
#include "engine/device/ad_network.h"
#include "services/ads/ad_control.h"

namespace Jorvu {

// One full-screen ad format of the device backend: it loads an ad against a time-out, shows it,
// gives the waiting caller one result and loads the next. The network's events only join a queue,
// from which a routine takes one each frame.
class AdSlot : public engine::Object {
 public:
  AdSlot(const AdServiceImpl& service, engine::AdFormat format, engine::Callback<float> onOpened)
      : service(service), format(format), onOpened(std::move(onOpened)) {}

  void Show(AdServiceImpl::Result onComplete, int timeout);
  // Each of these forgets a waiting show without answering it.
  void Fetch();
  void Cancel();

  bool isLoaded() const { return ad && ad->isLoaded(); }

  std::string unitId;
  bool isRequestTimeout = false;

 private:
  using AdState = AdControl::AdState;

  void CreateAd();
  void DestroyAd();
  engine::AdRequest CreateAdRequest() const;
  engine::Callback<> Queuing(AdState state);
  void OnAdClosed();
  void StartCheckEvents();
  void StopCheckEvents();
  engine::Routine DoCheckEvents();
  // Each answers the result of the show, if that is now known.
  std::optional<bool> HandleNextState();
  std::optional<bool> CheckTimeout();
  engine::Routine DoCheckRewardEvent();
  float SecondsSinceLoadStarted() const;

  const AdServiceImpl& service;
  const engine::AdFormat format;
  const engine::Callback<float> onOpened;

  std::unique_ptr<engine::FullScreenAd> ad;
  std::deque<AdState> states;
  Task eventsTask;
  Task rewardTask;
  // A video earned its reward, or an interstitial opened.
  bool completed = false;
  AdServiceImpl::Result onClose;
  bool checkTimeout = false;
  int loadTimeout = 0;
  // Set only by a show that has to load, and not by a fetch.
  double loadStartedTime = 0;
};

}  // namespace Jorvu
