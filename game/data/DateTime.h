#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

// A local wall-clock date and time to the microsecond, from 0001-01-01 00:00 (the zero date) to
// 9999-12-31 23:59:59.999999. Server times arrive as seconds from now and are kept as
// Now().AddSeconds(seconds); tests replace the clock with SetClock.
class DateTime {
 public:
  using Duration = std::chrono::microseconds;
  using Clock = std::function<DateTime()>;

  // The zero date.
  constexpr DateTime() = default;

  // nullopt when a part is out of range (month 13, 31 April, 24:00, a year outside 1 to 9999).
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0, int microsecond = 0);
  static DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue();

  // The device's local time, or the clock given to SetClock.
  static DateTime Now();
  // Now() at midnight.
  static DateTime Today() { return Now().Date(); }
  // Replaces the clock behind Now() and Today(); an empty function restores the device clock.
  static void SetClock(Clock clock);

  // Invariant-culture parse, whatever the device's language: ISO 8601 ("2024-05-01",
  // "2024-05-01T13:45:00", "2024-05-01 13:45:00.250", with "Z" or an offset such as "+09:00", which
  // turns into local time) and the invariant general form ("05/01/2024 13:45:00", "5/1/2024").
  // Leading and trailing blanks are ignored; nullopt for anything else.
  static std::optional<DateTime> Parse(std::string_view text);

  // The arithmetic saturates at MinValue and MaxValue, so any number of seconds a server sends is safe.
  DateTime AddSeconds(int64_t seconds) const;
  DateTime Add(Duration span) const;
  // The same day and time `years` later; 29 February becomes 28 February in a common year.
  DateTime AddYears(int years) const;
  // The same day at midnight.
  DateTime Date() const;

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Microsecond() const;

  friend Duration operator-(const DateTime& later, const DateTime& earlier) {
    return later._time - earlier._time;
  }
  friend auto operator<=>(const DateTime&, const DateTime&) = default;

 private:
  using TimePoint = std::chrono::local_time<Duration>;
  static constexpr TimePoint kZero{std::chrono::local_days{std::chrono::year{1} / 1 / 1}};

  explicit constexpr DateTime(TimePoint time) : _time(time) {}
  static DateTime Clamp(TimePoint::rep microseconds);

  TimePoint _time = kZero;
};
