#include "services/analytics/multi_analytics_impl.h"

namespace Jorvu {

MultiAnalyticsImpl& MultiAnalyticsImpl::AddImpl(std::shared_ptr<AnalyticsImpl> backend) {
  impls.push_back(std::move(backend));
  return *this;
}

void MultiAnalyticsImpl::TrackClientError(Text code, Text where, Text desc) {
  for (const auto& impl : impls) impl->TrackClientError(code, where, desc);
}

void MultiAnalyticsImpl::TrackServerError(Text code, Text where, Text desc) {
  for (const auto& impl : impls) impl->TrackServerError(code, where, desc);
}

void MultiAnalyticsImpl::RecordCustomException(Text name, Text reason, Text stackTrace) {
  for (const auto& impl : impls) impl->RecordCustomException(name, reason, stackTrace);
}

void MultiAnalyticsImpl::RecordCustomException(Text name, Text reason,
                                               const StackTrace& stackTrace) {
  for (const auto& impl : impls) impl->RecordCustomException(name, reason, stackTrace);
}

void MultiAnalyticsImpl::SetUserId(Text uid, Text name) {
  for (const auto& impl : impls) impl->SetUserId(uid, name);
}

void MultiAnalyticsImpl::TrackLogin(Text uid, Text platformType) {
  for (const auto& impl : impls) impl->TrackLogin(uid, platformType);
}

void MultiAnalyticsImpl::TrackView(Text view, Text extra) {
  for (const auto& impl : impls) impl->TrackView(view, extra);
}

void MultiAnalyticsImpl::TrackPromotionClickDownload(Text appId) {
  for (const auto& impl : impls) impl->TrackPromotionClickDownload(appId);
}

void MultiAnalyticsImpl::TrackPromotionInstalled(Text appId) {
  for (const auto& impl : impls) impl->TrackPromotionInstalled(appId);
}

void MultiAnalyticsImpl::TrackSocial(Text action, int amount) {
  for (const auto& impl : impls) impl->TrackSocial(action, amount);
}

void MultiAnalyticsImpl::TrackWatchAds(Text view) {
  for (const auto& impl : impls) impl->TrackWatchAds(view);
}

void MultiAnalyticsImpl::TrackWatchAds(Text view, ObjectMap& parameters) {
  for (const auto& impl : impls) impl->TrackWatchAds(view, parameters);
}

void MultiAnalyticsImpl::TrackWatchAds(Text view, TextMap& parameters) {
  for (const auto& impl : impls) impl->TrackWatchAds(view, parameters);
}

void MultiAnalyticsImpl::TrackWatchAdsComplete(Text view) {
  for (const auto& impl : impls) impl->TrackWatchAdsComplete(view);
}

void MultiAnalyticsImpl::TrackWatchAdsComplete(Text view, ObjectMap& parameters) {
  for (const auto& impl : impls) impl->TrackWatchAdsComplete(view, parameters);
}

void MultiAnalyticsImpl::TrackWatchAdsComplete(Text view, TextMap& parameters) {
  for (const auto& impl : impls) impl->TrackWatchAdsComplete(view, parameters);
}

void MultiAnalyticsImpl::TrackBuy(Text item, int amount, Text where) {
  for (const auto& impl : impls) impl->TrackBuy(item, amount, where);
}

void MultiAnalyticsImpl::TrackBuyComplete(Text item, int amount, Text where) {
  for (const auto& impl : impls) impl->TrackBuyComplete(item, amount, where);
}

void MultiAnalyticsImpl::TrackUse(Text item, int amount, Text where) {
  for (const auto& impl : impls) impl->TrackUse(item, amount, where);
}

void MultiAnalyticsImpl::TrackTutorial(int tutorialId) {
  for (const auto& impl : impls) impl->TrackTutorial(tutorialId);
}

void MultiAnalyticsImpl::TrackTutorialStart(int tutorialId) {
  for (const auto& impl : impls) impl->TrackTutorialStart(tutorialId);
}

void MultiAnalyticsImpl::TrackTutorialEnd(int tutorialId) {
  for (const auto& impl : impls) impl->TrackTutorialEnd(tutorialId);
}

void MultiAnalyticsImpl::TrackPlaying(int gameId) {
  for (const auto& impl : impls) impl->TrackPlaying(gameId);
}

void MultiAnalyticsImpl::TrackPlayingStart(int gameId) {
  for (const auto& impl : impls) impl->TrackPlayingStart(gameId);
}

void MultiAnalyticsImpl::TrackPlayingEnd(int gameId, float score, bool clear) {
  for (const auto& impl : impls) impl->TrackPlayingEnd(gameId, score, clear);
}

void MultiAnalyticsImpl::TrackPlayingEnd(int gameId, float score, bool clear,
                                         ObjectMap& parameters) {
  for (const auto& impl : impls) impl->TrackPlayingEnd(gameId, score, clear, parameters);
}

void MultiAnalyticsImpl::TrackPlayingEnd(int gameId, float score, bool clear, TextMap& parameters) {
  for (const auto& impl : impls) impl->TrackPlayingEnd(gameId, score, clear, parameters);
}

void MultiAnalyticsImpl::TrackCustomEvent(Text eventName) {
  for (const auto& impl : impls) impl->TrackCustomEvent(eventName);
}

void MultiAnalyticsImpl::TrackCustomEvent(Text eventName, ObjectMap& parameters) {
  for (const auto& impl : impls) impl->TrackCustomEvent(eventName, parameters);
}

void MultiAnalyticsImpl::TrackCustomEvent(Text eventName, TextMap& parameters) {
  for (const auto& impl : impls) impl->TrackCustomEvent(eventName, parameters);
}

}  // namespace Jorvu
