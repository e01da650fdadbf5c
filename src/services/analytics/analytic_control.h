#pragma once

#include <memory>

#include "services/analytics/analytics_impl.h"

// The one door for analytics reports: each goes to the installed backend, and is dropped before
// there is one. RecordCustomException is safe to call from any thread.
namespace Jorvu::AnalyticControl {

using Text = AnalyticsImpl::Text;

// Installs the event-log backend, which reads the option "API_KEY".
void Init(const AnalyticsImpl::Options& options);
void Init(std::shared_ptr<AnalyticsImpl> backend, const AnalyticsImpl::Options& options);

void TrackClientError(Text code, Text where, Text desc);
void TrackServerError(Text code, Text where, Text desc);
void RecordCustomException(Text name, Text reason, Text stackTrace);
void RecordCustomException(Text name, Text reason, const StackTrace& stackTrace);
void SetUserId(Text uid, Text name);
void TrackLogin(Text uid, Text platformType);
void TrackView(Text view, Text extra);
void TrackPromotionClickDownload(Text appId);
void TrackPromotionInstalled(Text appId);
void TrackSocial(Text action, int amount);
void TrackWatchAds(Text view);
void TrackWatchAds(Text view, ObjectMap parameters);
void TrackWatchAds(Text view, TextMap parameters);
void TrackWatchAdsComplete(Text view);
void TrackWatchAdsComplete(Text view, ObjectMap parameters);
void TrackWatchAdsComplete(Text view, TextMap parameters);
void TrackBuy(Text item, int amount, Text where);
void TrackBuyComplete(Text item, int amount, Text where);
void TrackUse(Text item, int amount, Text where);
void TrackTutorial(int tutorialId);
void TrackTutorialStart(int tutorialId);
void TrackTutorialEnd(int tutorialId);
void TrackPlaying(int gameId);
void TrackPlayingStart(int gameId);
void TrackPlayingEnd(int gameId, float score, bool clear);
void TrackPlayingEnd(int gameId, float score, bool clear, ObjectMap parameters);
void TrackPlayingEnd(int gameId, float score, bool clear, TextMap parameters);
void TrackCustomEvent(Text eventName);
void TrackCustomEvent(Text eventName, ObjectMap parameters);
void TrackCustomEvent(Text eventName, TextMap parameters);

}  // namespace Jorvu::AnalyticControl
