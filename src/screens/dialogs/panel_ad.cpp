/*
 * Runs an ad from its request to the panel's close result. OnAwake pauses the game's sound and
 * schedules the loading view, OnStart has the derived panel request its ad, and OnClose restores
 * what OnAwake changed. In between, OnOpenedAd clears the views once the ad is up, and OnComplete
 * or the cancel button closes the panel. The two derived panels supply the AdControl calls and the
 * analytics.
 */
#include "screens/dialogs/panel_ad.h"

#include "core/math/math_util.h"
#include "game_data/g.h"
#include "game_data/records/screen_keys.h"
#include "services/ads/ad_control.h"

using namespace Jorvu;

void VPanelAd::OnAwake() {
  G::SetOpenedAds(true);
  HideLoading();
  // Waits, so that a quick load shows no flash of the loading view. HideLoading stops the task, or
  // the view could still appear over an opened ad.
  if (widLoading)
    taskLazyLoad = TaskUtil::DelayCall(delay, {this, [this] { widLoading->SetActive(true); }});
  if (widFailed) widFailed->SetActive(false);
  SoundUtil::Pause();
}

void VPanelAd::OnStart() {
  if (btnCancel) btnCancel->onClick.Add({this, &VPanelAd::OnClick_Cancel});
  // Listens before ShowAd, so that an ad that opens at once is still noticed.
  if (auto* opened = AdControl::instance().onOpenedAd())
    opened->AddListener({this, &VPanelAd::OnOpenedAd});
  ShowAd();
}

void VPanelAd::HideLoading() {
  taskLazyLoad.Stop();
  if (widLoading) widLoading->SetActive(false);
}

void VPanelAd::OnOpenedAd(float seconds) {
  HideLoading();
  if (widFailed) widFailed->SetActive(false);
  ReportShow(RoundToInt(seconds));
}

void VPanelAd::OnComplete(bool success, bool timedOut) {
  HideLoading();
  // Only a timeout brings up the failure view; other failures close the panel without it.
  if (widFailed) widFailed->SetActive(!success && timedOut);
  SetCloseResult(success);
  Close();
}

void VPanelAd::OnClick_Cancel() {
  CancelAd();
  Close();
}

void VPanelAd::OnClose() {
  G::SetOpenedAds(false);
  // Also stops the delayed task, which might otherwise fire after the panel has closed.
  HideLoading();
  SoundUtil::Resume();
}

void PanelAdRewardVideo::ShowAd() {
  AnalyticHelper::ReportRewardAdClick(location);
  AdControl::instance().ShowRewardVideo(
      {this,
       [this](bool success) {
         AnalyticHelper::ReportRewardAdEnd(location, success);
         // Asks about the timeout inside the callback, when the outcome of this request is known.
         OnComplete(success, AdControl::instance().isRequestVideoTimeout());
       }},
      timeout);
}

void PanelAdRewardVideo::CancelAd() { AdControl::instance().CancelRewardVideo(); }
void PanelAdRewardVideo::ReportShow(int secondsToLoad) {
  AnalyticHelper::ReportRewardAdShow(location, secondsToLoad);
}

void PanelAdInterstitial::ShowAd() {
  AnalyticHelper::ReportInterstitialAdClick(location);
  AdControl::instance().ShowInterstitial(
      {this,
       [this](bool success) {
         AnalyticHelper::ReportInterstitialAdEnd(location, success);
         OnComplete(success, AdControl::instance().isRequestInterstitialTimeout());
       }},
      timeout);
}

void PanelAdInterstitial::CancelAd() { AdControl::instance().CancelInterstitial(); }
void PanelAdInterstitial::ReportShow(int secondsToLoad) {
  AnalyticHelper::ReportInterstitialAdShow(location, secondsToLoad);
}

void OfferRewardVideo(UINavigationController& navigator,
                      const AnalyticHelper::RewardAdLocation& where,
                      engine::Callback<bool> onClose) {
  auto& panel = navigator.PushPanel<PanelAdRewardVideo>(PanelType::AD_VIDEO);
  // Must come before OnStart, where ShowAd already reports the location.
  panel.Init(where);
  panel.onClose.AddOnce(std::move(onClose));
}
