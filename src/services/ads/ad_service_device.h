#pragma once

#include <string>

#include "services/ads/ad_service_impl.h"
#include "services/ads/ad_slot.h"

namespace Jorvu {

// The game's ad backend, over the device's ad network: it starts the network, passes the player's
// consent on, and runs one slot for rewarded videos and one for interstitials. It has no banners.
class AdServiceDevice : public AdServiceImpl {
 public:
  bool isInited() const override { return inited; }
  void SetInited(bool value) override { inited = value; }
  void SetGDPRConsent(bool confirm) override;
  void Init(const Options& options, bool checkGDPRConsent, bool autoFetch,
            Result onStarted) override;

  bool isRequestInterstitialTimeout() const override { return interstitial.isRequestTimeout; }
  void SetRequestInterstitialTimeout(bool value) override { interstitial.isRequestTimeout = value; }
  void ShowInterstitial(Result onComplete, int timeout) override {
    interstitial.Show(std::move(onComplete), timeout);
  }
  void CancelInterstitial() override { interstitial.Cancel(); }
  void FetchInterstitial() override { interstitial.Fetch(); }
  bool IsLoadedInterstitial() const { return interstitial.isLoaded(); }

  bool isRequestVideoTimeout() const override { return video.isRequestTimeout; }
  void SetRequestVideoTimeout(bool value) override { video.isRequestTimeout = value; }
  void ShowRewardVideo(Result onComplete, int timeout) override {
    video.Show(std::move(onComplete), timeout);
  }
  void CancelRewardVideo() override { video.Cancel(); }
  void FetchRewardVideo() override { video.Fetch(); }
  bool IsLoadedVideo() const { return video.isLoaded(); }

  void OpenTestSuite() override;
  // The name under which a network would know this device as one for testing.
  const std::string& GetTestDeviceId();

 private:
  void OnNetworkStarted(const std::vector<engine::AdNetwork::AdapterStatus>& adapters);

  bool inited = false;
  std::string deviceId;
  AdSlot interstitial{
      *this, engine::AdFormat::Interstitial, {this, &AdServiceDevice::RaiseOpenedAd}};
  AdSlot video{*this, engine::AdFormat::Rewarded, {this, &AdServiceDevice::RaiseOpenedAd}};
};

}  // namespace Jorvu
