#pragma once

#include "core/timing/task.h"
#include "services/ads/ad_service_impl.h"

namespace Jorvu {

// An ad backend that only pretends: once initialised, every show succeeds after half a second, with
// nothing on the screen.
class AdServiceEditor : public AdServiceImpl {
 public:
  bool isInited() const override { return inited; }
  void SetInited(bool value) override { inited = value; }
  void Init(const Options& options, bool checkGDPRConsent, bool autoFetch,
            Result onStarted) override;

  bool isVisibleBanner() const override { return bannerVisible; }
  void SetFirstBannerDelay(int seconds) override;
  void ShowBanner(bool forceReload) override;
  void HideBanner(bool forceDestroy) override;

  void ShowInterstitial(Result onComplete, int) override { SucceedSoon(std::move(onComplete)); }
  void ShowRewardVideo(Result onComplete, int) override { SucceedSoon(std::move(onComplete)); }

 private:
  void SucceedSoon(Result onComplete);
  engine::Routine LazyShowBanner();

  bool inited = false;
  bool bannerVisible = false;
  // In Unix seconds.
  int bannerAvailableTime = 0;
  Task taskLazyShowBanner;
};

}  // namespace Jorvu
