/*
 * Sends each analytics call on to a single backend, held in a per-run State. Init swaps the
 * backend in, starts it with the options and then has file failures reported to it as custom
 * exceptions. The other calls are plain forwards through Impl(), so what a report contains and
 * whether it is sent is up to the backend.
 */
#include "services/analytics/analytic_control.h"

#include "engine/base/per_run.h"
#include "services/analytics/analytics_backends.h"
#include "storage/files/asset_providers.h"

namespace Jorvu::AnalyticControl {
namespace {

struct State {
  // The base backend drops every report.
  std::shared_ptr<AnalyticsImpl> impl = std::make_shared<AnalyticsImpl>();
};

// Looked up on every call, because Init can replace the backend; a reference kept across Init
// could outlive its object. There is no null check: impl starts as the base backend, and Init must
// be given a real one.
AnalyticsImpl& Impl() { return *engine::PerRun<State>().impl; }

// Picks the overload with a text trace: the failure's type becomes the exception's name and its
// message the reason.
void ReportFileFailure(Text type, Text message, Text stackTrace) {
  RecordCustomException(type, message, stackTrace);
}

}  // namespace

void Init(const AnalyticsImpl::Options& options) {
  Init(std::make_shared<EventLogImpl>(), options);
}

void Init(std::shared_ptr<AnalyticsImpl> backend, const AnalyticsImpl::Options& options) {
  // Installed before its own Init runs, as the next line reaches it through Impl().
  engine::PerRun<State>().impl = std::move(backend);
  Impl().Init(options);
  // Comes last, so that a failure passed on from here finds a backend that has had its Init.
  OnFileFailure().Add(&ReportFileFailure);
}

void TrackClientError(Text code, Text where, Text desc) {
  Impl().TrackClientError(code, where, desc);
}

void TrackServerError(Text code, Text where, Text desc) {
  Impl().TrackServerError(code, where, desc);
}

void RecordCustomException(Text name, Text reason, Text stackTrace) {
  Impl().RecordCustomException(name, reason, stackTrace);
}

void RecordCustomException(Text name, Text reason, const StackTrace& stackTrace) {
  Impl().RecordCustomException(name, reason, stackTrace);
}

// EventLogImpl and CrashLogImpl use the uid and ignore the name.
void SetUserId(Text uid, Text name) { Impl().SetUserId(uid, name); }

void TrackLogin(Text uid, Text platformType) { Impl().TrackLogin(uid, platformType); }

void TrackView(Text view, Text extra) { Impl().TrackView(view, extra); }

void TrackPromotionClickDownload(Text appId) { Impl().TrackPromotionClickDownload(appId); }

void TrackPromotionInstalled(Text appId) { Impl().TrackPromotionInstalled(appId); }

void TrackSocial(Text action, int amount) { Impl().TrackSocial(action, amount); }

void TrackWatchAds(Text view) { Impl().TrackWatchAds(view); }

void TrackWatchAds(Text view, ObjectMap parameters) { Impl().TrackWatchAds(view, parameters); }

// The backend takes the map by reference and may add to it, as StandardEventsImpl does with "cid".
// Taking it by value here lets a caller pass a temporary.
void TrackWatchAds(Text view, TextMap parameters) { Impl().TrackWatchAds(view, parameters); }

void TrackWatchAdsComplete(Text view) { Impl().TrackWatchAdsComplete(view); }

void TrackWatchAdsComplete(Text view, ObjectMap parameters) {
  Impl().TrackWatchAdsComplete(view, parameters);
}

void TrackWatchAdsComplete(Text view, TextMap parameters) {
  Impl().TrackWatchAdsComplete(view, parameters);
}

void TrackBuy(Text item, int amount, Text where) { Impl().TrackBuy(item, amount, where); }

void TrackBuyComplete(Text item, int amount, Text where) {
  Impl().TrackBuyComplete(item, amount, where);
}

void TrackUse(Text item, int amount, Text where) { Impl().TrackUse(item, amount, where); }

void TrackTutorial(int tutorialId) { Impl().TrackTutorial(tutorialId); }

void TrackTutorialStart(int tutorialId) { Impl().TrackTutorialStart(tutorialId); }

void TrackTutorialEnd(int tutorialId) { Impl().TrackTutorialEnd(tutorialId); }

void TrackPlaying(int gameId) { Impl().TrackPlaying(gameId); }

void TrackPlayingStart(int gameId) { Impl().TrackPlayingStart(gameId); }

void TrackPlayingEnd(int gameId, float score, bool clear) {
  Impl().TrackPlayingEnd(gameId, score, clear);
}

void TrackPlayingEnd(int gameId, float score, bool clear, ObjectMap parameters) {
  Impl().TrackPlayingEnd(gameId, score, clear, parameters);
}

void TrackPlayingEnd(int gameId, float score, bool clear, TextMap parameters) {
  Impl().TrackPlayingEnd(gameId, score, clear, parameters);
}

void TrackCustomEvent(Text eventName) { Impl().TrackCustomEvent(eventName); }

void TrackCustomEvent(Text eventName, ObjectMap parameters) {
  Impl().TrackCustomEvent(eventName, parameters);
}

void TrackCustomEvent(Text eventName, TextMap parameters) {
  Impl().TrackCustomEvent(eventName, parameters);
}

}  // namespace Jorvu::AnalyticControl
