#pragma once

#include <map>
#include <string>
#include <string_view>

#include "storage/time/date_time.h"

// Timestamps, day keys and duration texts on the device's clock, in UTC. Seconds are rounded with
// halves to even, and stop at the ends of an int's range.
namespace Jorvu::TimeUtil {

inline constexpr int DT_MINUTE = 60;
inline constexpr int DT_HOUR = 3600;
inline constexpr int DT_DAY = 86400;

DateTime UNIX_EPOCH();
// The words of ConvertTimeAgo by key: its prefixes, suffixes, separator and the texts of each size,
// where "{0}" or "%d" stands for the count.
const std::map<std::string_view, std::string_view>& TIMEAGO_STRINGS();

int GetTimeStamp();
int GetTimeStamp(const DateTime& date);
// Seconds, with their fraction.
double GetTimeStampMS();
DateTime ConvertTimeStampToDateTime(int seconds);

int GetYYMMDD();
int GetYYMMDD(int seconds);
std::string GetYYYYMMDD();
DateTime GetDateTimeFromYYYYMMDD(std::string_view date);
DateTime GetDateTime(std::string_view date, std::string_view format);

// Midnight at the start of the day that many days from today.
DateTime GetDay(int offsetDay);
inline DateTime GetYesterday() { return GetDay(-1); }
inline DateTime GetTomorrow() { return GetDay(1); }
// Seconds until the date; negative once it is past.
int GetRemain(const DateTime& date);
int GetTodayRemain();

// Such as "+09:00"; UTC itself is "-00:00".
std::string GetTimeZoneOffset();
// Such as " about 2 hours ago", with its leading space; negative seconds lie in the future.
std::string ConvertTimeAgo(int seconds);

// "mm:ss", or "hh:mm:ss" from one hour on, either way. Without forcePositive a negative duration
// is dashes; with it, each part keeps its own minus sign: -75 prints "-01:-15", -3661
// "-01:-01:-01".
std::string ConvertTime_HHMMSS(int seconds, bool forceDisplayHours = false,
                               bool forcePositive = true);
// Rounds down.
std::string ConvertTime_HHMMSS(float seconds, bool forceDisplayHours = false);

}  // namespace Jorvu::TimeUtil
