#pragma once

#include "engine/base/object.h"
#include "services/analytics/analytics_impl.h"

namespace Jorvu {

// Turns each report into its standard event with text parameters. A backend built on it only has to
// say where an event goes.
class StandardEventsImpl : public AnalyticsImpl {
 public:
  using AnalyticsImpl::TrackCustomEvent;
  using AnalyticsImpl::TrackPlayingEnd;
  using AnalyticsImpl::TrackWatchAds;
  using AnalyticsImpl::TrackWatchAdsComplete;

  AnalyticParameterType parameterType() const override {
    return AnalyticParameterType::StringString;
  }
  virtual bool CanLogging() const = 0;
  virtual void CustomEvent(Text name, const TextMap& parameters) = 0;

  void TrackClientError(Text code, Text where, Text desc) override;
  void TrackServerError(Text code, Text where, Text desc) override;
  void RecordCustomException(Text name, Text reason, Text stackTrace) override;
  void RecordCustomException(Text name, Text reason, const StackTrace& stackTrace) override;
  void TrackLogin(Text uid, Text platformType) override;
  void TrackView(Text view, Text extra) override;
  void TrackPromotionClickDownload(Text appId) override;
  void TrackPromotionInstalled(Text appId) override;
  void TrackSocial(Text action, int amount) override;
  void TrackWatchAds(Text view) override;
  void TrackWatchAds(Text view, TextMap& parameters) override;
  void TrackWatchAdsComplete(Text view) override;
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
  void TrackPlayingEnd(int gameId, float score, bool clear, TextMap& parameters) override;
  void TrackCustomEvent(Text eventName) override;
  void TrackCustomEvent(Text eventName, TextMap& parameters) override;

 protected:
  // An error is an event like any other, unless the service has a report for it.
  virtual void ErrorEvent(Text name, Text code, Text where, const TextMap& parameters);
};

// The game's backend: sends to the device's event log.
class EventLogImpl : public StandardEventsImpl {
 public:
  AnalyticsImpl& Init(const Options& options) override;
  bool CanLogging() const override { return true; }
  void CustomEvent(Text name, const TextMap& parameters) override;
  void SetUserId(Text uid, Text name) override;

 protected:
  void ErrorEvent(Text name, Text code, Text where, const TextMap& parameters) override;
};

// Sends to the device's crash-report service, once that has found all it needs; until then only the
// log line of a client error is written.
class CrashLogImpl : public StandardEventsImpl, public engine::Object {
 public:
  // Starts the service without making it a backend.
  static void InitOnly();

  AnalyticsImpl& Init(const Options& options) override;
  bool CanLogging() const override { return isInitialized; }
  void CustomEvent(Text name, const TextMap& parameters) override;
  void TrackClientError(Text code, Text where, Text desc) override;
  void SetUserId(Text uid, Text name) override;
  void TrackLogin(Text uid, Text platformType) override;
  void TrackView(Text view, Text extra) override;

 private:
  bool isInitialized = false;
};

}  // namespace Jorvu
