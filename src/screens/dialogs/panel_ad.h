#pragma once

#include <string>

#include "game_services/analytic_helper.h"
#include "presentation/navigation/panel_base.h"

// Covers the screen while an ad loads and shows, with the game's sound paused. Its close result
// tells whether the ad ran to its end; only that, or its cancel button, closes it.
class VPanelAd : public PanelBase {
 public:
  void GoBack() override {}

  // Each of these may be absent. The first shows when the load is slow, the second when it timed
  // out.
  engine::Ref<engine::SceneObject> widLoading, widFailed;
  engine::Ref<engine::Button> btnCancel;
  // Seconds that the load may take, and that pass before widLoading shows.
  int timeout = 5;
  float delay = 0.6f;

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnClose() override;

  virtual void ShowAd() = 0;
  virtual void CancelAd() = 0;
  virtual void ReportShow(int secondsToLoad) = 0;
  void OnComplete(bool success, bool timedOut);

  // Where the ad was offered, for analytics.
  std::string location;

 private:
  void HideLoading();
  void OnOpenedAd(float seconds);
  void OnClick_Cancel();

  Jorvu::Task taskLazyLoad;
};

// Every reward for a video goes through this panel. The opener grants it when the result is true.
class PanelAdRewardVideo : public VPanelAd {
 public:
  void Init(const AnalyticHelper::RewardAdLocation& where) { location = where.name; }

 protected:
  void ShowAd() override;
  void CancelAd() override;
  void ReportShow(int secondsToLoad) override;
};

class PanelAdInterstitial : public VPanelAd {
 public:
  void Init(const AnalyticHelper::InterstitialAdLocation& where) { location = where.name; }

 protected:
  void ShowAd() override;
  void CancelAd() override;
  void ReportShow(int secondsToLoad) override;
};

// Offers a video, and calls back with whether it earned its reward.
void OfferRewardVideo(Jorvu::UINavigationController& navigator,
                      const AnalyticHelper::RewardAdLocation& where,
                      engine::Callback<bool> onClose);

void BuildAdVideoPanel(engine::SceneObject& root);
void BuildAdInterstitialPanel(engine::SceneObject& root);
