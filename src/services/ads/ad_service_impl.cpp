/*
 * Keeps consent as a stored 1 or 0, and gives the backends their check for being usable and their
 * one-shot relays.
 */
#include "services/ads/ad_service_impl.h"

#include "storage/device/device_util.h"
#include "storage/prefs/encrypted_player_prefs.h"

namespace Jorvu {

bool AdServiceImpl::GetGDPRConsent() const {
  return EncryptedPlayerPrefs::GetInt(PF_KEY_GDPR_CONSENT) == 1;
}

void AdServiceImpl::SetGDPRConsent(bool confirm) {
  EncryptedPlayerPrefs::SetInt(PF_KEY_GDPR_CONSENT, confirm ? 1 : 0);
}

bool AdServiceImpl::available() const { return isInited() && DeviceUtil::CanUseInternet(); }

void AdServiceImpl::FetchAll() {
  FetchInterstitial();
  FetchRewardVideo();
}

void AdServiceImpl::RaiseInitialized() {
  engine::Guarded([this] { initializedRelay.Dispatch(true); });
  // Clearing after the dispatch also drops a listener added while it runs, so that one must be
  // added again.
  initializedRelay.RemoveAll();
}

void AdServiceImpl::RaiseOpenedAd(float seconds) {
  engine::Guarded([&] { openedAdRelay.Dispatch(seconds); });
  openedAdRelay.RemoveAll();
}

}  // namespace Jorvu
