#include "services/analytics/analytics_impl.h"

namespace Jorvu {
namespace {

// Each answers nothing unless the backend takes the other kind of map.

std::optional<TextMap> Convert(const AnalyticsImpl& backend, const ObjectMap& parameters) {
  if (backend.parameterType() != AnalyticParameterType::StringString) return std::nullopt;
  TextMap texts;
  for (const auto& [key, value] : parameters.entries())
    texts.Set(key, value ? value->ToText() : "");
  return texts;
}

std::optional<ObjectMap> Convert(const AnalyticsImpl& backend, const TextMap& parameters) {
  if (backend.parameterType() != AnalyticParameterType::StringObject) return std::nullopt;
  ObjectMap objects;
  for (const auto& [key, text] : parameters.entries()) objects.Set(key, text);
  return objects;
}

}  // namespace

std::string StackTrace::ToString() const {
  std::string text;
  for (const std::string& frame : frames) text += frame + '\n';
  return text;
}

void AnalyticsImpl::TrackWatchAds(Text view, ObjectMap& parameters) {
  if (auto converted = Convert(*this, parameters)) TrackWatchAds(view, *converted);
}

void AnalyticsImpl::TrackWatchAds(Text view, TextMap& parameters) {
  if (auto converted = Convert(*this, parameters)) TrackWatchAds(view, *converted);
}

void AnalyticsImpl::TrackWatchAdsComplete(Text view, ObjectMap& parameters) {
  if (auto converted = Convert(*this, parameters)) TrackWatchAdsComplete(view, *converted);
}

void AnalyticsImpl::TrackWatchAdsComplete(Text view, TextMap& parameters) {
  if (auto converted = Convert(*this, parameters)) TrackWatchAdsComplete(view, *converted);
}

void AnalyticsImpl::TrackPlayingEnd(int gameId, float score, bool clear, ObjectMap& parameters) {
  if (auto converted = Convert(*this, parameters))
    TrackPlayingEnd(gameId, score, clear, *converted);
}

void AnalyticsImpl::TrackPlayingEnd(int gameId, float score, bool clear, TextMap& parameters) {
  if (auto converted = Convert(*this, parameters))
    TrackPlayingEnd(gameId, score, clear, *converted);
}

void AnalyticsImpl::TrackCustomEvent(Text eventName, ObjectMap& parameters) {
  if (auto converted = Convert(*this, parameters)) TrackCustomEvent(eventName, *converted);
}

void AnalyticsImpl::TrackCustomEvent(Text eventName, TextMap& parameters) {
  if (auto converted = Convert(*this, parameters)) TrackCustomEvent(eventName, *converted);
}

}  // namespace Jorvu
