#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/base/callback.h"
#include "storage/messaging/relay.h"

namespace Jorvu {

enum class AdBannerPositionType { Bottom = 0, Top = 1 };

// What every ad backend answers to. This base keeps the player's consent and the two relays; it has
// no ads, so each show fails and the rest does nothing.
class AdServiceImpl : public engine::Object {
 public:
  // The ad unit ids, under "BANNER", "INTERSTITIAL" and "VIDEO".
  using Options = std::map<std::string, std::string>;
  using Result = engine::Callback<bool>;

  static constexpr std::string_view PF_KEY_GDPR_CONSENT = "_GDPR_CONSENT";

  // Each relay drops its listeners once it has fired.
  RelayLink<bool>& onInitialized() { return initializedRelay.link(); }
  // Gives the seconds from the start of the load to the opening of the ad.
  RelayLink<float>& onOpenedAd() { return openedAdRelay.link(); }

  bool GetGDPRConsent() const;
  virtual void SetGDPRConsent(bool confirm);

  virtual bool available() const;
  virtual bool isInited() const { return false; }
  virtual void SetInited(bool /*value*/) {}
  virtual void Init(const Options& /*options*/, bool /*checkGDPRConsent*/, bool /*autoFetch*/,
                    Result /*onInitialized*/) {}

  virtual bool isVisibleBanner() const { return false; }
  virtual void SetFirstBannerDelay(int /*seconds*/) {}
  virtual void SetBannerPosition(AdBannerPositionType /*position*/) {}
  virtual void ShowBanner(bool /*forceReload*/) {}
  virtual void HideBanner(bool /*forceDestroy*/) {}

  virtual bool isRequestInterstitialTimeout() const { return false; }
  virtual void SetRequestInterstitialTimeout(bool /*value*/) {}
  virtual bool CanShowInterstitial() const { return true; }
  virtual void ShowInterstitial(Result onComplete, int /*timeout*/) { onComplete(false); }
  virtual void CancelInterstitial() {}
  virtual void FetchInterstitial() {}

  virtual bool isRequestVideoTimeout() const { return false; }
  virtual void SetRequestVideoTimeout(bool /*value*/) {}
  virtual bool CanShowRewardVideo() const { return true; }
  virtual void ShowRewardVideo(Result onComplete, int /*timeout*/) { onComplete(false); }
  virtual void CancelRewardVideo() {}
  virtual void FetchRewardVideo() {}

  virtual void FetchAll();
  virtual void OpenTestSuite() {}

 protected:
  void RaiseInitialized();
  void RaiseOpenedAd(float seconds);

 private:
  Relay<bool> initializedRelay;
  Relay<float> openedAdRelay;
};

}  // namespace Jorvu
