/*
 * Turns clock readings and the differences between moments into whole seconds, day keys and texts.
 * The current time comes from DateTime::UtcNow, and differences pass through WholeSeconds into an
 * int, except in GetTimeStampMS, which keeps the fraction. Day offsets start from midnight UTC, so
 * GetTodayRemain counts to the next UTC midnight whatever the device's time zone. Relative texts
 * take their words from one table, from which RoughLength picks by size and TimeAgoWords fills in
 * the count.
 */
#include "storage/time/time_util.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "core/math/math_util.h"
#include "core/text/number_text.h"
#include "engine/device/device.h"

namespace Jorvu::TimeUtil {
namespace {

using engine::Format;

struct TimeAgoUnit {
  int seconds;
  std::string_view one;
  std::string_view many;
};

// Largest first, since RoughLength stops at the first unit that fits.
constexpr TimeAgoUnit kTimeAgoUnits[] = {
    {DT_DAY, "day", "days"}, {DT_HOUR, "hour", "hours"}, {DT_MINUTE, "minute", "minutes"}};

// The clamp comes before the rounding, because a span in ticks can reach far beyond the seconds an
// int holds.
int WholeSeconds(TimeSpan span) {
  return RoundToInt(std::clamp<double>(span.totalSeconds(), INT_MIN, INT_MAX));
}

// A key that the table lacks throws std::out_of_range from the map's at.
std::string TimeAgoWords(std::string_view key, int64_t count = 0) {
  std::string words(TIMEAGO_STRINGS().at(key));
  for (const std::string_view placeholder : {"{0}", "%d"}) {
    const size_t at = words.find(placeholder);
    if (at != std::string::npos) words.replace(at, placeholder.size(), std::to_string(count));
  }
  return words;
}

std::string RoughLength(int64_t seconds) {
  for (const TimeAgoUnit& unit : kTimeAgoUnits) {
    const int64_t count = seconds / unit.seconds;
    // The comparison is strict: 3600 seconds are not more than an hour and read "60 minutes",
    // while 5400 give 5400 / 3600 = 1 and read "about an hour".
    if (seconds > unit.seconds) return TimeAgoWords(count == 1 ? unit.one : unit.many, count);
  }
  return TimeAgoWords("seconds");
}

}  // namespace

DateTime UNIX_EPOCH() { return DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc); }

const std::map<std::string_view, std::string_view>& TIMEAGO_STRINGS() {
  // Built once, on the first call. The views point at string literals, which outlive the map.
  static const std::map<std::string_view, std::string_view> strings = {
      {"prefixAgo", ""},
      {"prefixFromNow", ""},
      {"suffixAgo", "ago"},
      {"suffixFromNow", "from now"},
      {"seconds", "less than a minute"},
      {"minute", "about a minute"},
      {"minutes", "{0} minutes"},
      {"hour", "about an hour"},
      {"hours", "about %d hours"},
      {"day", "a day"},
      {"days", "{0} days"},
      {"wordSeparator", " "}};
  return strings;
}

int GetTimeStamp() { return GetTimeStamp(DateTime::UtcNow()); }
int GetTimeStamp(const DateTime& date) { return WholeSeconds(date - UNIX_EPOCH()); }
double GetTimeStampMS() { return (DateTime::UtcNow() - UNIX_EPOCH()).totalSeconds(); }

DateTime ConvertTimeStampToDateTime(int seconds) {
  return UNIX_EPOCH() + TimeSpan::FromSeconds(seconds);
}

int GetYYMMDD() { return ParseInt(DateTime::UtcNow().ToString("yyMMdd")); }

int GetYYMMDD(int seconds) {
  return ParseInt(ConvertTimeStampToDateTime(seconds).ToString("yyMMdd"));
}

std::string GetYYYYMMDD() { return DateTime::UtcNow().ToString("yyyyMMdd"); }
DateTime GetDateTimeFromYYYYMMDD(std::string_view date) { return GetDateTime(date, "yyyyMMdd"); }

DateTime GetDateTime(std::string_view date, std::string_view format) {
  return DateTime::ParseExact(date, format);
}

DateTime GetDay(int offsetDay) {
  // Multiplied as a double, because the seconds of 24856 days no longer fit an int.
  return DateTime::UtcNow().date() + TimeSpan::FromSeconds(static_cast<double>(offsetDay) * DT_DAY);
}

int GetRemain(const DateTime& date) { return WholeSeconds(date - DateTime::UtcNow()); }
int GetTodayRemain() { return GetRemain(GetTomorrow()); }

std::string GetTimeZoneOffset() {
  const int minutes = RoundToInt(engine::Device::utcOffsetSeconds() / 60.0);
  // The sign is written apart, so both parts come from the absolute size: -12600 seconds are -210
  // minutes and print "-03:30".
  const int size = std::abs(minutes);
  return Format("{0}{1:00}:{2:00}", minutes > 0 ? "+" : "-", size / 60, size % 60);
}

std::string ConvertTimeAgo(int seconds) {
  const bool fromNow = seconds < 0;
  const std::string separator = TimeAgoWords("wordSeparator");
  // Widened before std::abs, as INT_MIN has no positive counterpart in an int.
  return TimeAgoWords(fromNow ? "prefixFromNow" : "prefixAgo") + separator +
         RoughLength(std::abs(int64_t{seconds})) + separator +
         TimeAgoWords(fromNow ? "suffixFromNow" : "suffixAgo");
}

std::string ConvertTime_HHMMSS(int seconds, bool forceDisplayHours, bool forcePositive) {
  if (seconds < 0 && !forcePositive) return forceDisplayHours ? "--:--:--" : "--:--";
  // Each part truncates towards zero and keeps its own sign.
  const int hours = seconds / DT_HOUR;
  // For -3661 the hours are -1, the minutes -61 + 60 = -1 and the rest -1.
  const int minutes = seconds / DT_MINUTE - hours * 60;
  const int rest = seconds % DT_MINUTE;
  // Below zero too, or minus an hour and a minute would read as minus a minute.
  if (hours != 0 || forceDisplayHours) return Format("{0:00}:{1:00}:{2:00}", hours, minutes, rest);
  return Format("{0:00}:{1:00}", minutes, rest);
}

std::string ConvertTime_HHMMSS(float seconds, bool forceDisplayHours) {
  return ConvertTime_HHMMSS(FloorToInt(seconds), forceDisplayHours);
}

}  // namespace Jorvu::TimeUtil
