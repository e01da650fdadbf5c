/*
 * Turns the game's reports into named events with text parameters and hands them to a log.
 * StandardEventsImpl builds the parameters, with "cid" for the thing reported on, and ends in
 * CustomEvent, or for errors in ErrorEvent, which falls back to CustomEvent. EventLogImpl and
 * CrashLogImpl supply that last step for their own log and override some reports where the log has
 * a call of its own. CrashLogImpl also sends no events until its dependency check has succeeded;
 * those reported earlier are dropped, not queued.
 */
#include "services/analytics/analytics_backends.h"

#include "engine/base/run_config.h"
#include "engine/device/analytics_log.h"
#include "storage/device/device_util.h"

namespace Jorvu {
namespace {

namespace CrashLog = engine::CrashLog;
namespace EventLog = engine::EventLog;
using engine::Format;
using Text = AnalyticsImpl::Text;

// An empty value leaves its key out: a TrackView of "shop" with an empty extra sends only "cid".
TextMap WithGiven(TextMap parameters, const char* key, Text value) {
  if (!value.empty()) parameters.Set(key, value);
  return parameters;
}

TextMap ErrorParameters(Text code, Text where, Text desc) {
  return WithGiven({{"cid", code}, {"where", where}}, "description", desc);
}

TextMap WithPlaceAndAmount(TextMap parameters, Text where, int amount) {
  parameters = WithGiven(std::move(parameters), "where", where);
  parameters.Set("amount", std::to_string(amount));
  return parameters;
}

// Progress("TUTO_{0}", 3, true) gives "cid" as "TUTO_3" and "success" as "1".
TextMap Progress(const char* idFormat, int id, bool success) {
  return {{"cid", Format(idFormat, id)}, {"success", success ? "1" : "0"}};
}

bool StartCollecting(CrashLog::Status status) {
  if (status != CrashLog::Status::Available) {
    // The status names the cause for the service; the player needs it in words.
    engine::Log::Error(Format(
        "[JORVU:CrashLogImpl] Could not resolve all dependencies: {0}. Crash reports are not "
        "collected in this session, as the data folder {1} cannot be written.",
        ToString(status), engine::CurrentRun().dataFolder));
    return false;
  }
  // Reached only with an available log, so the answer true means that collection was switched on;
  // CrashLogImpl keeps it as its leave to send.
  CrashLog::SetCollectionEnabled(true);
  return true;
}

}  // namespace

// Leaves out code and where because ErrorParameters has already put them in the map; a log that
// wants them apart overrides this.
void StandardEventsImpl::ErrorEvent(Text name, Text, Text, const TextMap& parameters) {
  CustomEvent(name, parameters);
}

void StandardEventsImpl::TrackClientError(Text code, Text where, Text desc) {
  ErrorEvent(EVENT_ERROR_CLIENT, code, where, ErrorParameters(code, where, desc));
}

void StandardEventsImpl::TrackServerError(Text code, Text where, Text desc) {
  ErrorEvent(EVENT_ERROR_SEREVR, code, where, ErrorParameters(code, where, desc));
}

void StandardEventsImpl::RecordCustomException(Text name, Text reason, Text stackTrace) {
  // A custom exception travels as a client error, so it takes a subclass's TrackClientError too.
  // The name "IOError" with the reason "disk full" gives the place "IOError: disk full", and the
  // trace becomes the description.
  TrackClientError(EVENT_CUSTOM_EXCEPTION, name + ": " + reason,
                   DeviceUtil::ParseStackTraceToString(stackTrace));
}

void StandardEventsImpl::RecordCustomException(Text name, Text reason,
                                               const StackTrace& stackTrace) {
  RecordCustomException(name, reason, stackTrace.ToString());
}

void StandardEventsImpl::TrackLogin(Text uid, Text platformType) {
  CustomEvent(EVENT_LOGIN, WithGiven({{"user_id", uid}}, "platform", platformType));
}

void StandardEventsImpl::TrackView(Text view, Text extra) {
  CustomEvent(EVENT_PAGE_VIEW, WithGiven({{"cid", view}}, "extra", extra));
}

void StandardEventsImpl::TrackPromotionClickDownload(Text appId) {
  CustomEvent(EVENT_PROMOTION_CLICK, {{"cid", appId}});
}

void StandardEventsImpl::TrackPromotionInstalled(Text appId) {
  CustomEvent(EVENT_PROMOTION_INSTALLED, {{"cid", appId}});
}

void StandardEventsImpl::TrackSocial(Text action, int amount) {
  CustomEvent(EVENT_SOCIAL, {{"cid", action}, {"amount", std::to_string(amount)}});
}

void StandardEventsImpl::TrackWatchAds(Text view) {
  // The other overload writes "cid" into its map, so it needs a named one and not a temporary.
  TextMap parameters;
  TrackWatchAds(view, parameters);
}

void StandardEventsImpl::TrackWatchAds(Text view, TextMap& parameters) {
  parameters.Set("cid", view);
  CustomEvent(EVENT_WATCH, parameters);
}

void StandardEventsImpl::TrackWatchAdsComplete(Text view) {
  TextMap parameters;
  TrackWatchAdsComplete(view, parameters);
}

void StandardEventsImpl::TrackWatchAdsComplete(Text view, TextMap& parameters) {
  parameters.Set("cid", view);
  CustomEvent(EVENT_WATCH_COMPLETE, parameters);
}

void StandardEventsImpl::TrackBuy(Text item, int amount, Text where) {
  CustomEvent(EVENT_BUY, WithPlaceAndAmount({{"cid", item}}, where, amount));
}

void StandardEventsImpl::TrackBuyComplete(Text item, int amount, Text where) {
  CustomEvent(EVENT_BUY_COMPLETE,
              WithPlaceAndAmount({{"cid", item}, {"success", "1"}}, where, amount));
}

void StandardEventsImpl::TrackUse(Text item, int amount, Text where) {
  CustomEvent(EVENT_USE, WithPlaceAndAmount({{"cid", item}, {"success", "1"}}, where, amount));
}

// Tutorial 3 reported here is "TUTO_3"; reported as a start and an end it is "TUTO_SE_3" with
// "success" first "0", then "1". All three share one event, so these parameters alone tell them
// apart.
void StandardEventsImpl::TrackTutorial(int tutorialId) {
  CustomEvent(EVENT_TUTORIAL_COMPLETE, Progress("TUTO_{0}", tutorialId, true));
}

void StandardEventsImpl::TrackTutorialStart(int tutorialId) {
  CustomEvent(EVENT_TUTORIAL_COMPLETE, Progress("TUTO_SE_{0}", tutorialId, false));
}

void StandardEventsImpl::TrackTutorialEnd(int tutorialId) {
  CustomEvent(EVENT_TUTORIAL_COMPLETE, Progress("TUTO_SE_{0}", tutorialId, true));
}

void StandardEventsImpl::TrackPlaying(int gameId) {
  CustomEvent(EVENT_GAME_PLAYING, Progress("PLAYING_{0}", gameId, true));
}

void StandardEventsImpl::TrackPlayingStart(int gameId) {
  // Has no "success", which tells a start from TrackPlaying's "1" under the same event and "cid".
  CustomEvent(EVENT_GAME_PLAYING, {{"cid", Format("PLAYING_{0}", gameId)}});
}

void StandardEventsImpl::TrackPlayingEnd(int gameId, float score, bool clear) {
  TextMap parameters;
  TrackPlayingEnd(gameId, score, clear, parameters);
}

// A game that was not cleared is sent as EVENT_GAME_CLEAR too, with "success" as "0". The score
// keeps two decimals: 12.5 becomes "12.50".
void StandardEventsImpl::TrackPlayingEnd(int gameId, float score, bool clear, TextMap& parameters) {
  parameters.Set("cid", Format("PLAYING_{0}", gameId));
  parameters.Set("success", clear ? "1" : "0");
  parameters.Set("score", Format("{0:0.00}", score));
  CustomEvent(EVENT_GAME_CLEAR, parameters);
}

void StandardEventsImpl::TrackCustomEvent(Text eventName) { CustomEvent(eventName, {}); }

void StandardEventsImpl::TrackCustomEvent(Text eventName, TextMap& parameters) {
  CustomEvent(eventName, parameters);
}

AnalyticsImpl& EventLogImpl::Init(const Options& options) {
  const auto key = options.find("API_KEY");
  EventLog::Start({.appKey = key == options.end() ? "" : key->second,
                   .crashReporting = true,
                   .logWarnings = true});
  return *this;
}

void EventLogImpl::CustomEvent(Text name, const TextMap& parameters) {
  EventLog::LogEvent(name, parameters.entries());
}

void EventLogImpl::SetUserId(Text uid, Text) { EventLog::SetUserId(uid); }

void EventLogImpl::ErrorEvent(Text name, Text code, Text where, const TextMap& parameters) {
  EventLog::ReportError(name, code, where, parameters.entries());
}

// Switches crash collection on without a backend object; isInitialized is not touched, so this
// alone lets no CrashLogImpl event through.
void CrashLogImpl::InitOnly() { CrashLog::CheckDependencies(&StartCollecting); }

AnalyticsImpl& CrashLogImpl::Init(const Options&) {
  // The flag is set by the callback and not by Init itself; a failed check leaves it false.
  CrashLog::CheckDependencies(
      {this, [this](CrashLog::Status status) { isInitialized = StartCollecting(status); }});
  return *this;
}

void CrashLogImpl::CustomEvent(Text name, const TextMap& parameters) {
  if (isInitialized) CrashLog::LogEvent(name, parameters.entries());
}

void CrashLogImpl::TrackClientError(Text code, Text where, Text desc) {
  StandardEventsImpl::TrackClientError(code, where, desc);
  // Besides the event, the error becomes one log line: place "Shop", code "12" and description "no
  // reply" give "Shop:: 12:: no reply".
  CrashLog::Log(where + ":: " + code + ":: " + desc);
}

void CrashLogImpl::SetUserId(Text uid, Text) {
  if (!isInitialized) return;
  CrashLog::SetAnalyticsUserId(uid);
  CrashLog::SetUserId(uid);
}

void CrashLogImpl::TrackLogin(Text uid, Text platformType) {
  // Checked here as well as in CustomEvent, because the direct CrashLog calls below would
  // otherwise run before the log is ready.
  if (!isInitialized) return;
  CrashLog::SetUserProperty("platform", platformType);
  StandardEventsImpl::TrackLogin(uid, platformType);
  CrashLog::SetUserId(uid);
}

void CrashLogImpl::TrackView(Text view, Text extra) {
  if (!isInitialized) return;
  CrashLog::SetCurrentScreen(view, extra);
  StandardEventsImpl::TrackView(view, extra);
}

}  // namespace Jorvu
