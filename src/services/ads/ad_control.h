#pragma once

#include <memory>

#include "core/scene/singletons.h"
#include "services/ads/ad_service_impl.h"

namespace Jorvu {

// The game's one door to the ad service; it passes every call to its backend. Without a backend the
// queries answer false and a show fails at once.
class AdControl : public SingletonMB<AdControl> {
 public:
  using Options = AdServiceImpl::Options;
  using Result = AdServiceImpl::Result;

  enum class AdState {
    None = 0,
    AdLoaded = 1,
    AdFailedToLoad = 2,
    AdOpening = 3,
    AdFailedToShow = 4,
    UserEarnedReward = 5,
    AdClosed = 6,
    AdWaitReward = 7,
  };

  void SetImpl(std::unique_ptr<AdServiceImpl> backend) { impl = std::move(backend); }
  void Init(std::unique_ptr<AdServiceImpl> backend, const Options& options, bool checkGDPRConsent,
            bool autoFetch, Result onInitialized = {});

  // These three install the device backend when there is none, so consent can come before Init.
  void Init(const Options& options, bool checkGDPRConsent, bool autoFetch,
            Result onInitialized = {});
  bool GetGDPRConsent();
  void SetGDPRConsent(bool confirm);

  // Null without a backend. Listeners are dropped after each call: add one before every show.
  RelayLink<bool>* onInitialized() { return impl ? &impl->onInitialized() : nullptr; }
  RelayLink<float>* onOpenedAd() { return impl ? &impl->onOpenedAd() : nullptr; }

  bool available() const { return impl && impl->available(); }
  bool isInited() const { return impl && impl->isInited(); }

  bool isVisibleBanner() const { return impl && impl->isVisibleBanner(); }
  void SetFirstBannerDelay(int seconds);
  void SetBannerPosition(AdBannerPositionType position);
  void ShowBanner(bool forceReload = false);
  void HideBanner(bool forceDestroy = false);

  bool isRequestInterstitialTimeout() const { return impl && impl->isRequestInterstitialTimeout(); }
  bool CanShowInterstitial() const { return impl && impl->CanShowInterstitial(); }
  void ShowInterstitial(Result onComplete, int timeout);
  void CancelInterstitial();
  void FetchInterstitial();

  // Whether the last show failed because its load took too long.
  bool isRequestVideoTimeout() const { return impl && impl->isRequestVideoTimeout(); }
  bool CanShowRewardVideo() const { return impl && impl->CanShowRewardVideo(); }
  // Answers once, with true only when the reward was earned. A cancel or a fetch that comes first
  // drops the answer. The timeout, in seconds, is for the load.
  void ShowRewardVideo(Result onComplete, int timeout);
  void CancelRewardVideo();
  void FetchRewardVideo();

  void FetchAll();
  void OpenTestSuite();

 private:
  AdServiceImpl& RequireImpl();

  std::unique_ptr<AdServiceImpl> impl;
};

}  // namespace Jorvu
