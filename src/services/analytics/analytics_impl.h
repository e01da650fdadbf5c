#pragma once

#include <map>
#include <string>
#include <vector>

#include "services/analytics/parameter_map.h"

namespace Jorvu {

// The kind of parameter map that a backend takes.
enum class AnalyticParameterType { Any = 0, StringString = 1, StringObject = 2 };

// The calls that led to a failure, innermost first.
struct StackTrace {
  // One frame a line.
  std::string ToString() const;

  std::vector<std::string> frames;
};

// What every analytics backend answers to. Here each report does nothing, except that a map of the
// kind the backend does not take is converted and passed on, so a backend overrides only one of
// each pair. A backend may add parameters to the map it is given.
class AnalyticsImpl {
 public:
  using Options = std::map<std::string, std::string>;
  using Text = const std::string&;

  static constexpr const char* EVENT_ERROR_CLIENT = "ERROR_CLIENT";
  // Spelled as the collected data spells it.
  static constexpr const char* EVENT_ERROR_SEREVR = "ERROR_SEREVR";
  static constexpr const char* EVENT_CUSTOM_EXCEPTION = "CUSTOM_EXCEPTION";
  static constexpr const char* EVENT_LOGIN = "LOGIN";
  static constexpr const char* EVENT_PAGE_VIEW = "PAGE_VIEW";
  static constexpr const char* EVENT_PROMOTION_CLICK = "PROMOTION_CLICK";
  static constexpr const char* EVENT_PROMOTION_INSTALLED = "PROMOTION_INSTALLED";
  static constexpr const char* EVENT_SOCIAL = "SOCIAL";
  static constexpr const char* EVENT_WATCH = "WATCH";
  static constexpr const char* EVENT_WATCH_COMPLETE = "WATCH_COMPLETE";
  static constexpr const char* EVENT_BUY = "BUY";
  static constexpr const char* EVENT_BUY_COMPLETE = "BUY_COMPLETE";
  static constexpr const char* EVENT_USE = "USE";
  static constexpr const char* EVENT_TUTORIAL_COMPLETE = "TUTORIAL_COMPLETE";
  static constexpr const char* EVENT_GAME_PLAYING = "GAME_PLAYING";
  static constexpr const char* EVENT_GAME_CLEAR = "GAME_CLEAR";

  virtual ~AnalyticsImpl() = default;

  virtual AnalyticParameterType parameterType() const { return AnalyticParameterType::Any; }
  virtual AnalyticsImpl& Init(const Options& /*options*/) { return *this; }

  virtual void TrackClientError(Text /*code*/, Text /*where*/, Text /*desc*/) {}
  virtual void TrackServerError(Text /*code*/, Text /*where*/, Text /*desc*/) {}
  virtual void RecordCustomException(Text /*name*/, Text /*reason*/, Text /*stackTrace*/) {}
  virtual void RecordCustomException(Text /*name*/, Text /*reason*/,
                                     const StackTrace& /*stackTrace*/) {}
  virtual void SetUserId(Text /*uid*/, Text /*name*/) {}
  virtual void TrackLogin(Text /*uid*/, Text /*platformType*/) {}
  virtual void TrackView(Text /*view*/, Text /*extra*/) {}
  virtual void TrackPromotionClickDownload(Text /*appId*/) {}
  virtual void TrackPromotionInstalled(Text /*appId*/) {}
  virtual void TrackSocial(Text /*action*/, int /*amount*/) {}
  virtual void TrackWatchAds(Text /*view*/) {}
  virtual void TrackWatchAds(Text view, ObjectMap& parameters);
  virtual void TrackWatchAds(Text view, TextMap& parameters);
  virtual void TrackWatchAdsComplete(Text /*view*/) {}
  virtual void TrackWatchAdsComplete(Text view, ObjectMap& parameters);
  virtual void TrackWatchAdsComplete(Text view, TextMap& parameters);
  virtual void TrackBuy(Text /*item*/, int /*amount*/, Text /*where*/) {}
  virtual void TrackBuyComplete(Text /*item*/, int /*amount*/, Text /*where*/) {}
  virtual void TrackUse(Text /*item*/, int /*amount*/, Text /*where*/) {}
  virtual void TrackTutorial(int /*tutorialId*/) {}
  virtual void TrackTutorialStart(int /*tutorialId*/) {}
  virtual void TrackTutorialEnd(int /*tutorialId*/) {}
  virtual void TrackPlaying(int /*gameId*/) {}
  virtual void TrackPlayingStart(int /*gameId*/) {}
  virtual void TrackPlayingEnd(int /*gameId*/, float /*score*/, bool /*clear*/) {}
  virtual void TrackPlayingEnd(int gameId, float score, bool clear, ObjectMap& parameters);
  virtual void TrackPlayingEnd(int gameId, float score, bool clear, TextMap& parameters);
  virtual void TrackCustomEvent(Text /*eventName*/) {}
  virtual void TrackCustomEvent(Text eventName, ObjectMap& parameters);
  virtual void TrackCustomEvent(Text eventName, TextMap& parameters);
};

// Backends that accept every report and do nothing with it, to swap in or to combine.
class BuildKitImpl : public AnalyticsImpl {};
class SocialNetImpl : public AnalyticsImpl {};
class WebAnalyticsImpl : public AnalyticsImpl {};
class EngineAnalyticsImpl : public AnalyticsImpl {};

}  // namespace Jorvu
