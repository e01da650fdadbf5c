#pragma once

#include <memory>
#include <vector>

#include "services/analytics/analytics_impl.h"

namespace Jorvu {

// Sends every report to several backends, in the order they were added. They all get the caller's
// own map, and whoever adds a backend initialises it.
class MultiAnalyticsImpl : public AnalyticsImpl {
 public:
  MultiAnalyticsImpl& AddImpl(std::shared_ptr<AnalyticsImpl> backend);

  void TrackClientError(Text code, Text where, Text desc) override;
  void TrackServerError(Text code, Text where, Text desc) override;
  void RecordCustomException(Text name, Text reason, Text stackTrace) override;
  void RecordCustomException(Text name, Text reason, const StackTrace& stackTrace) override;
  void SetUserId(Text uid, Text name) override;
  void TrackLogin(Text uid, Text platformType) override;
  void TrackView(Text view, Text extra) override;
  void TrackPromotionClickDownload(Text appId) override;
  void TrackPromotionInstalled(Text appId) override;
  void TrackSocial(Text action, int amount) override;
  void TrackWatchAds(Text view) override;
  void TrackWatchAds(Text view, ObjectMap& parameters) override;
  void TrackWatchAds(Text view, TextMap& parameters) override;
  void TrackWatchAdsComplete(Text view) override;
  void TrackWatchAdsComplete(Text view, ObjectMap& parameters) override;
  void TrackWatchAdsComplete(Text view, TextMap& parameters) override;
  void TrackBuy(Text item, int amount, Text where) override;
  void TrackBuyComplete(Text item, int amount, Text where) override;
  void TrackUse(Text item, int amount, Text where) override;
  void TrackTutorial(int tutorialId) override;
  void TrackTutorialStart(int tutorialId) override;
  void TrackTutorialEnd(int tutorialId) override;
  void TrackPlaying(int gameId) override;
  void TrackPlayingStart(int gameId) override;
  void TrackPlayingEnd(int gameId, float score, bool clear) override;
  void TrackPlayingEnd(int gameId, float score, bool clear, ObjectMap& parameters) override;
  void TrackPlayingEnd(int gameId, float score, bool clear, TextMap& parameters) override;
  void TrackCustomEvent(Text eventName) override;
  void TrackCustomEvent(Text eventName, ObjectMap& parameters) override;
  void TrackCustomEvent(Text eventName, TextMap& parameters) override;

 private:
  std::vector<std::shared_ptr<AnalyticsImpl>> impls;
};

}  // namespace Jorvu
