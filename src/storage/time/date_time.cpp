/*
 * Turns dates and time spans into text and back, with ticks as the common measure. Ticks count
 * from the first day of year 1. ParseExact fills Fields from a pattern and TicksOf checks and
 * counts them, while ToString goes the other way through FieldsOf. Time spans borrow this path for
 * their clock part, as a moment on that first day. Local times take their offset from the device.
 */
#include "storage/time/date_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include "engine/base/format.h"
#include "engine/base/time.h"
#include "engine/device/device.h"

namespace Jorvu {
namespace {

namespace chrono = std::chrono;

constexpr int64_t kSecond = TimeSpan::kTicksPerSecond;
constexpr int64_t kDay = TimeSpan::kTicksPerDay;
constexpr int kFractionDigits = 7;
constexpr int kDaysBeforeUnixEpoch = 719'162;
constexpr int64_t kEndOfCalendar = 3'652'059 * kDay;
constexpr std::string_view kRoundTrip = "yyyy-MM-ddTHH:mm:ss.fffffff";
constexpr std::string_view kClock = "HH:mm:ss";
constexpr std::string_view kClockWithFraction = "HH:mm:ss.fffffff";
// A two-digit year below this lies in the 2000s, any other in the 1900s.
constexpr int kCenturyPivot = 50;

struct Fields {
  // The field that a pattern letter stands for; null for any other character.
  int* Of(char letter) {
    switch (letter) {
      case 'y': return &year;
      case 'M': return &month;
      case 'd': return &day;
      case 'H': return &hour;
      case 'm': return &minute;
      case 's': return &second;
      case 'f': return &fraction;
      default: return nullptr;
    }
  }

  // A pattern with a clock alone leaves the date at 1 January of year 1, so its ticks are just the
  // time of day. FieldsOf and the DateTime constructor fill these by position.
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, fraction = 0;
};

// Needs ticks of zero or more, as DateTime guarantees. Second 45296 of a day gives 45296 / 3600 =
// 12, 754 % 60 = 34 and 45296 % 60 = 56.
Fields FieldsOf(int64_t ticks) {
  const chrono::year_month_day date(
      chrono::sys_days(chrono::days(ticks / kDay - kDaysBeforeUnixEpoch)));
  const auto seconds = static_cast<int>(ticks % kDay / kSecond);
  return {static_cast<int>(date.year()),
          static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())),
          seconds / 3600,
          seconds / 60 % 60,
          seconds % 60,
          static_cast<int>(ticks % kSecond)};
}

bool Within(int value, int low, int high) { return value >= low && value <= high; }

// Negative when the fields name no moment.
int64_t TicksOf(const Fields& f) {
  if (!Within(f.year, 1, 9999) || !Within(f.month, 1, 12) || !Within(f.day, 1, 31) ||
      !Within(f.hour, 0, 23) || !Within(f.minute, 0, 59) || !Within(f.second, 0, 59)) {
    return -1;
  }
  const chrono::year_month_day date = chrono::year(f.year) / f.month / f.day;
  // The ranges above still let through days such as 30 February.
  if (!date.ok()) return -1;
  const int64_t days = chrono::sys_days(date).time_since_epoch().count() + kDaysBeforeUnixEpoch;
  return days * kDay + (f.hour * 3600 + f.minute * 60 + f.second) * kSecond + f.fraction;
}

// The length of the run of equal letters that the pattern begins with.
size_t RunLength(std::string_view pattern) {
  return std::min({pattern.find_first_not_of(pattern[0]), pattern.size(), size_t{kFractionDigits}});
}

[[noreturn]] void ThrowBadTime(std::string_view text) {
  throw std::invalid_argument(engine::Format("'{0}' is not a time in the expected form.", text));
}

int ParseDigits(std::string_view digits) {
  // Up to 8 digits fit an int, and the digit test keeps out the signs and spaces that stoi
  // accepts.
  if (digits.empty() || digits.size() > 8 ||
      digits.find_first_not_of("0123456789") != std::string_view::npos) {
    ThrowBadTime(digits);
  }
  return std::stoi(std::string(digits));
}

// The device's offset from UTC at a moment given in UTC: the one in force on that date, not
// today's.
int64_t OffsetAt(int64_t utcTicks) {
  const int64_t unixSeconds = (utcTicks - kDaysBeforeUnixEpoch * kDay) / kSecond;
  return engine::Device::utcOffsetSeconds(static_cast<double>(unixSeconds)) * kSecond;
}

// The offset in force at a reading of the local clock. Around a change of offset, a reading that
// the clock skips or shows twice takes one of the two.
int64_t OffsetOfLocal(int64_t localTicks) { return OffsetAt(localTicks - OffsetAt(localTicks)); }

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
  // Whole seconds are multiplied as integers, since a double can lose single ticks in a large
  // product. The negated test also refuses NaN.
  const double whole = std::trunc(seconds);
  if (!(std::abs(whole) < static_cast<double>(INT64_MAX / kSecond))) {
    throw std::out_of_range("The time span is too long.");
  }
  return {static_cast<int64_t>(whole) * kSecond + std::llround((seconds - whole) * kSecond)};
}

TimeSpan TimeSpan::Parse(std::string_view text) {
  const bool negative = text.starts_with('-');
  std::string_view clock = text.substr(negative);
  uint64_t days = 0;
  // A point before the first colon ends the days, a later one begins the fraction: "1.02:03:04.5"
  // has one day, "02:03:04.5" none.
  if (const size_t point = clock.find('.'); point < clock.find(':')) {
    days = ParseDigits(clock.substr(0, point));
    clock.remove_prefix(point + 1);
  }
  // Cut to the clock's length: "02:03:04.5" is read as "HH:mm:ss.f". A shorter clock keeps the
  // whole "HH:mm:ss" and fails in ParseExact.
  const std::string_view pattern =
      kClockWithFraction.substr(0, std::max(clock.size(), kClock.size()));
  // Unsigned, because the longest negative span is one tick longer than the longest positive one.
  // Eight digits of days can wrap this product, which is why the next line tests the days as well.
  const uint64_t magnitude = days * kDay + DateTime::ParseExact(clock, pattern).ticks();
  if (days > INT64_MAX / kDay || magnitude > uint64_t{INT64_MAX} + negative) ThrowBadTime(text);
  return {static_cast<int64_t>(negative ? 0 - magnitude : magnitude)};
}

std::string TimeSpan::ToString() const {
  // Negated as unsigned, since the smallest int64 has no positive counterpart.
  const uint64_t magnitude = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : ticks;
  std::string text = ticks < 0 ? "-" : "";
  if (magnitude >= kDay) text += std::to_string(magnitude / kDay) + ".";
  const DateTime clock(static_cast<int64_t>(magnitude % kDay));
  return text + clock.ToString(magnitude % kSecond ? kClockWithFraction : kClock);
}

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : tickCount(ticks), timeKind(kind) {
  if (ticks < 0 || ticks >= kEndOfCalendar) throw std::out_of_range("Not on the calendar.");
}

// TicksOf answers -1 for fields that name no moment, and the constructor above turns that into its
// exception.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kind)
    : DateTime(TicksOf({year, month, day, hour, minute, second}), kind) {}

DateTime DateTime::UtcNow() {
  return DateTime(kDaysBeforeUnixEpoch * kDay, DateTimeKind::Utc) +
         TimeSpan::FromSeconds(engine::Clock::UtcNow());
}

DateTime DateTime::Parse(std::string_view text) {
  // Throws on a text of under 27 characters, so the cut on the next line cannot start past the
  // end.
  const int64_t ticks = ParseExact(text.substr(0, kRoundTrip.size()), kRoundTrip).ticks();
  const std::string_view zone = text.substr(kRoundTrip.size());
  if (zone.empty()) return DateTime(ticks);
  if (zone == "Z") return DateTime(ticks, DateTimeKind::Utc);
  if (zone[0] != '+' && zone[0] != '-') ThrowBadTime(text);
  // The written offset only finds the moment: 12:00+02:00 is 10:00 UTC, which then takes the
  // device's own offset for that date.
  const int64_t offset = ParseExact(zone.substr(1), "HH:mm").ticks() * (zone[0] == '+' ? 1 : -1);
  const int64_t utc = ticks - offset;
  return DateTime(utc + OffsetAt(utc), DateTimeKind::Local);
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view pattern) {
  // Equal lengths keep text and pattern in step, and the cuts below within the text.
  if (text.size() != pattern.size()) ThrowBadTime(text);
  Fields fields;
  for (size_t at = 0; at < pattern.size();) {
    const char letter = pattern[at];
    int* field = fields.Of(letter);
    if (!field) {
      if (text[at++] != letter) ThrowBadTime(text);
      continue;
    }
    std::string digits(text.substr(at, RunLength(pattern.substr(at))));
    at += digits.size();
    // Padded on the right, as digits after a point: "5" is 5000000 ticks, not 5.
    if (letter == 'f') digits.resize(kFractionDigits, '0');
    *field = ParseDigits(digits);
    if (letter == 'y' && digits.size() == 2) *field += *field < kCenturyPivot ? 2000 : 1900;
  }
  const int64_t ticks = TicksOf(fields);
  if (ticks < 0) ThrowBadTime(text);
  return DateTime(ticks);
}

// Takes the ticks as UTC without a look at the kind.
DateTime DateTime::ToLocalTime() const {
  return DateTime(tickCount + OffsetAt(tickCount), DateTimeKind::Local);
}

DateTime DateTime::date() const { return DateTime(tickCount - tickCount % kDay, timeKind); }

std::string DateTime::ToString() const {
  const std::string text = ToString(kRoundTrip);
  if (timeKind != DateTimeKind::Local) return timeKind == DateTimeKind::Utc ? text + "Z" : text;
  const int64_t offset = OffsetOfLocal(tickCount);
  // The offset is printed as a clock time of the first day, and the sign is a plain character of
  // the pattern: five hours behind gives -05:00.
  return text + DateTime(std::abs(offset)).ToString(offset < 0 ? "-HH:mm" : "+HH:mm");
}

std::string DateTime::ToString(std::string_view pattern) const {
  Fields fields = FieldsOf(tickCount);
  std::string text;
  while (!pattern.empty()) {
    const size_t length = RunLength(pattern);
    if (const int* field = fields.Of(pattern[0])) {
      const std::string digits = engine::Format("{0:D7}", *field);
      // Fractions keep their leading digits, other fields their last: from 0002024, "yyyy" takes
      // 2024 and "yy" takes 24.
      text += digits.substr(pattern[0] == 'f' ? 0 : digits.size() - length, length);
    } else {
      text += pattern.substr(0, length);
    }
    pattern.remove_prefix(length);
  }
  return text;
}

// A sum off the calendar throws in the constructor. Negative spans need no limit, since adding one
// to ticks of zero or more cannot overflow.
DateTime DateTime::operator+(TimeSpan span) const {
  // Any longer span leaves the calendar too, and this way the sum cannot overflow.
  return DateTime(tickCount + std::min(span.ticks, kEndOfCalendar), timeKind);
}

}  // namespace Jorvu
