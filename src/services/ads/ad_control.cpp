/*
 * Passes ad requests on to a single backend that can be exchanged. Starting up and the consent
 * calls create the device backend when there is none yet; the other calls never do. Without a
 * backend those do nothing, except that the two calls that show an ad with a result report
 * failure.
 */
#include "services/ads/ad_control.h"

#include "services/ads/ad_service_device.h"

namespace Jorvu {

// The backend is made on first need, so one set beforehand is kept.
AdServiceImpl& AdControl::RequireImpl() {
  if (!impl) impl = std::make_unique<AdServiceDevice>();
  return *impl;
}

void AdControl::Init(std::unique_ptr<AdServiceImpl> backend, const Options& options,
                     bool checkGDPRConsent, bool autoFetch, Result onInitialized) {
  // Has to come first: the other Init would otherwise find no backend and create the device one.
  SetImpl(std::move(backend));
  Init(options, checkGDPRConsent, autoFetch, std::move(onInitialized));
}

void AdControl::Init(const Options& options, bool checkGDPRConsent, bool autoFetch,
                     Result onInitialized) {
  RequireImpl().Init(options, checkGDPRConsent, autoFetch, std::move(onInitialized));
}

// Consent can be read or set before Init, as this creates the backend too.
bool AdControl::GetGDPRConsent() { return RequireImpl().GetGDPRConsent(); }
void AdControl::SetGDPRConsent(bool confirm) { RequireImpl().SetGDPRConsent(confirm); }

void AdControl::SetFirstBannerDelay(int seconds) {
  if (impl) impl->SetFirstBannerDelay(seconds);
}

void AdControl::SetBannerPosition(AdBannerPositionType position) {
  if (impl) impl->SetBannerPosition(position);
}

void AdControl::ShowBanner(bool forceReload) {
  if (impl) impl->ShowBanner(forceReload);
}

void AdControl::HideBanner(bool forceDestroy) {
  if (impl) impl->HideBanner(forceDestroy);
}

void AdControl::ShowInterstitial(Result onComplete, int timeout) {
  // Answers at once, inside the call, so a caller that waits for the result is not left hanging.
  if (!impl) return onComplete(false);
  impl->ShowInterstitial(std::move(onComplete), timeout);
}

void AdControl::CancelInterstitial() {
  if (impl) impl->CancelInterstitial();
}

void AdControl::FetchInterstitial() {
  if (impl) impl->FetchInterstitial();
}

void AdControl::ShowRewardVideo(Result onComplete, int timeout) {
  if (!impl) return onComplete(false);
  impl->ShowRewardVideo(std::move(onComplete), timeout);
}

void AdControl::CancelRewardVideo() {
  if (impl) impl->CancelRewardVideo();
}

void AdControl::FetchRewardVideo() {
  if (impl) impl->FetchRewardVideo();
}

void AdControl::FetchAll() {
  if (impl) impl->FetchAll();
}

void AdControl::OpenTestSuite() {
  if (impl) impl->OpenTestSuite();
}

}  // namespace Jorvu
