#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Jorvu {

// A length of time, in ticks of 100 nanoseconds.
struct TimeSpan {
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;

  // Throws std::out_of_range for what the ticks cannot hold.
  static TimeSpan FromSeconds(double seconds);
  // Reads what ToString writes; throws std::invalid_argument for anything else.
  static TimeSpan Parse(std::string_view text);

  double totalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
  // [-][days.]hh:mm:ss[.fffffff]
  std::string ToString() const;
  auto operator<=>(const TimeSpan&) const = default;

  int64_t ticks = 0;
};

enum class DateTimeKind { Unspecified, Utc, Local };

// A moment on the Gregorian calendar between the years 1 and 9999, in ticks since its first day.
// The kind only says how the moment is written: comparisons and differences ignore it. Leaving the
// calendar throws std::out_of_range, and a text that does not parse std::invalid_argument.
class DateTime {
 public:
  DateTime() = default;
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static DateTime UtcNow();
  // Reads the round-trip form. A text with an offset gives the device's local time, by the offset
  // in force on that date.
  static DateTime Parse(std::string_view text);
  // A pattern is made of yyyy, yy, MM, dd, HH, mm, ss and f to fffffff; the rest stands for itself.
  static DateTime ParseExact(std::string_view text, std::string_view pattern);

  int64_t ticks() const { return tickCount; }
  DateTimeKind kind() const { return timeKind; }
  // Midnight at the start of this day.
  DateTime date() const;
  // This moment, taken as UTC, on the device's local clock as it reads on that date: a summer date
  // gets the summer offset even in winter.
  DateTime ToLocalTime() const;

  // The round-trip form, such as 2024-01-02T03:04:05.0000000Z. A local time carries the offset in
  // force on its own date, so that the text names the right moment whenever it is read.
  std::string ToString() const;
  std::string ToString(std::string_view pattern) const;

  DateTime operator+(TimeSpan span) const;
  TimeSpan operator-(const DateTime& other) const { return {tickCount - other.tickCount}; }
  bool operator==(const DateTime& other) const { return tickCount == other.tickCount; }
  auto operator<=>(const DateTime& other) const { return tickCount <=> other.tickCount; }

 private:
  int64_t tickCount = 0;
  DateTimeKind timeKind = DateTimeKind::Unspecified;
};

}  // namespace Jorvu
