/*
 * Parses, builds and shifts date-times held as a microsecond count of local time, with no zone
 * attached. Text passes through a Cursor into Parts, and FromParts checks the ranges. A text that
 * names a zone is then taken through UTC to the device's local time, the same step Now uses when
 * no clock is set. Arithmetic saturates at MinValue and MaxValue.
 */
#include "game/data/DateTime.h"

#include <time.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace {

using namespace std::chrono;

// The one shared clock, created on first use; while it is empty, Now reads the system time.
DateTime::Clock& ClockOverride() {
  static DateTime::Clock clock;
  return clock;
}

// Seconds between local time and UTC at the UTC instant `utcSeconds` (since 1970).
int64_t LocalOffsetSeconds(int64_t utcSeconds) {
  const time_t instant = static_cast<time_t>(utcSeconds);
  tm local{};
  // A failed conversion counts as offset 0. Otherwise tm_gmtoff is positive east of UTC, such as
  // 3600 for UTC+1.
  if (localtime_r(&instant, &local) == nullptr) return 0;
  return local.tm_gmtoff;
}

// A left-to-right reader of the date-time text.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : _text(text) {}

  bool AtEnd() const { return _pos == _text.size(); }
  bool Peek(char c) const { return !AtEnd() && _text[_pos] == c; }
  // Moves on only when the character matches, so callers can try alternatives in turn.
  bool Take(char c) {
    if (!Peek(c)) return false;
    ++_pos;
    return true;
  }
  // Between minDigits and maxDigits decimal digits.
  bool Number(int minDigits, int maxDigits, int& out) {
    int digits = 0;
    int value = 0;
    while (digits < maxDigits && !AtEnd() && std::isdigit(static_cast<unsigned char>(_text[_pos]))) {
      value = value * 10 + (_text[_pos++] - '0');
      ++digits;
    }
    out = value;
    return digits >= minDigits;
  }
  // Digits of a fraction after "." or ","; more than six are read and dropped.
  bool Fraction(int& microseconds) {
    // No separator means no fraction and succeeds; a separator without a digit after it fails.
    if (!Take('.') && !Take(',')) return true;
    // The first digit is worth 100000, so ".25" gives 200000 + 50000 = 250000. After six digits
    // the scale is 0 and later ones add nothing.
    int scale = 100000;
    int digits = 0;
    microseconds = 0;
    while (!AtEnd() && std::isdigit(static_cast<unsigned char>(_text[_pos]))) {
      microseconds += (_text[_pos++] - '0') * scale;
      scale /= 10;
      ++digits;
    }
    return digits > 0;
  }

 private:
  std::string_view _text;
  size_t _pos = 0;
};

struct Parts {
  // With these defaults a text holding only a date means midnight.
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, microsecond = 0;
  std::optional<int> offsetMinutes;  // set when the text names its zone
};

// hh:mm[:ss[.fff]]
bool ParseClock(Cursor& in, int minHourDigits, Parts& parts) {
  if (!in.Number(minHourDigits, 2, parts.hour) || !in.Take(':') || !in.Number(2, 2, parts.minute))
    return false;
  if (in.Take(':') && !in.Number(2, 2, parts.second)) return false;
  return in.Fraction(parts.microsecond);
}

// "Z", "+hh", "+hh:mm" or "+hhmm" (or "-").
bool ParseZone(Cursor& in, Parts& parts) {
  // Without a zone offsetMinutes stays unset, and Parse returns the time unshifted.
  if (in.AtEnd()) return true;
  if (in.Take('Z')) {
    parts.offsetMinutes = 0;
    return true;
  }
  const bool negative = in.Peek('-');
  if (!in.Take('+') && !in.Take('-')) return false;
  int hours = 0;
  int minutes = 0;
  if (!in.Number(2, 2, hours)) return false;
  if (!in.AtEnd()) {
    // The result is ignored because the colon is optional: "+0530" and "+05:30" both give 330
    // minutes.
    in.Take(':');
    if (!in.Number(2, 2, minutes)) return false;
  }
  if (hours > 14 || minutes > 59) return false;
  parts.offsetMinutes = (negative ? -1 : 1) * (hours * 60 + minutes);
  return true;
}

// yyyy-MM-dd[(T| )hh:mm[:ss[.fff]]][zone]
bool ParseIso(std::string_view text, Parts& parts) {
  Cursor in(text);
  if (!in.Number(4, 4, parts.year) || !in.Take('-') || !in.Number(2, 2, parts.month) || !in.Take('-') ||
      !in.Number(2, 2, parts.day)) {
    return false;
  }
  if (in.AtEnd()) return true;
  if (!in.Take('T') && !in.Take(' ')) return false;
  // The last check refuses text left over after the zone.
  return ParseClock(in, 2, parts) && ParseZone(in, parts) && in.AtEnd();
}

// M/d/yyyy[ H:mm[:ss[.fff]]], the invariant culture's general form.
bool ParseInvariantGeneral(std::string_view text, Parts& parts) {
  Cursor in(text);
  if (!in.Number(1, 2, parts.month) || !in.Take('/') || !in.Number(1, 2, parts.day) || !in.Take('/') ||
      !in.Number(4, 4, parts.year)) {
    return false;
  }
  if (in.AtEnd()) return true;
  // No zone is accepted in this form. The month comes first, so "3/4/2024" is 4 March.
  return in.Take(' ') && ParseClock(in, 1, parts) && in.AtEnd();
}

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

constexpr int64_t kMicrosPerSecond = 1'000'000;

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int microsecond) {
  if (year < 1 || year > 9999) return std::nullopt;
  const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(day)}};
  // ok() refuses days the month lacks, such as 29 February 2023, so nothing rolls over into the
  // next month.
  if (month < 1 || month > 12 || day < 1 || !date.ok()) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  if (microsecond < 0 || microsecond >= kMicrosPerSecond) return std::nullopt;
  const auto time =
      local_days{date} + hours{hour} + minutes{minute} + seconds{second} + microseconds{microsecond};
  return DateTime(time_point_cast<Duration>(time));
}

DateTime DateTime::MaxValue() {
  // One microsecond before the year 10000: 9999-12-31 23:59:59.999999.
  return DateTime(local_days{std::chrono::year{9999} / 12 / 31} + days{1} - Duration{1});
}

DateTime DateTime::Now() {
  if (const Clock& clock = ClockOverride()) return clock();
  const auto utc = time_point_cast<Duration>(system_clock::now()).time_since_epoch().count();
  const int64_t utcSeconds = utc / kMicrosPerSecond;
  return Clamp(utc + LocalOffsetSeconds(utcSeconds) * kMicrosPerSecond);
}

void DateTime::SetClock(Clock clock) {
  ClockOverride() = std::move(clock);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  text = Trim(text);
  Parts parts;
  if (!ParseIso(text, parts)) {
    // The failed ISO attempt may leave values behind, such as year 12 from "12/5/2024", so the
    // second form starts afresh.
    parts = Parts{};
    if (!ParseInvariantGeneral(text, parts)) return std::nullopt;
  }
  std::optional<DateTime> civil = FromParts(parts.year, parts.month, parts.day, parts.hour, parts.minute,
                                            parts.second, parts.microsecond);
  if (!civil || !parts.offsetMinutes) return civil;
  // A zoned text names an instant: take it to UTC, then to the device's local time at that instant.
  const int64_t utc =
      civil->_time.time_since_epoch().count() - int64_t{*parts.offsetMinutes} * 60 * kMicrosPerSecond;
  // Example: 12:00 with "+02:00" is 720 - 120 = 600 minutes, 10:00 UTC; a device at UTC+1 gets
  // 11:00.
  const int64_t utcSeconds = utc / kMicrosPerSecond;
  return Clamp(utc + LocalOffsetSeconds(utcSeconds) * kMicrosPerSecond);
}

// Takes a raw count, so callers can pass sums that lie outside the calendar range.
DateTime DateTime::Clamp(TimePoint::rep microseconds) {
  const auto low = MinValue()._time.time_since_epoch().count();
  const auto high = MaxValue()._time.time_since_epoch().count();
  return DateTime(TimePoint(Duration(std::clamp(microseconds, low, high))));
}

DateTime DateTime::AddSeconds(int64_t seconds) const {
  // Beyond the whole range in either direction the result saturates anyway; clamping first keeps the
  // product in 64 bits.
  const int64_t span = (MaxValue() - MinValue()).count() / kMicrosPerSecond + 1;
  // The extra second in the span makes up for the fraction the division drops, so no shift that
  // would stay in range is shortened.
  return Add(Duration(std::clamp(seconds, -span, span) * kMicrosPerSecond));
}

DateTime DateTime::Add(Duration span) const {
  const int64_t range = (MaxValue() - MinValue()).count();
  // A shift of the full range already reaches an end from any start, so limiting it changes no
  // result and keeps the sum in 64 bits.
  return Clamp(_time.time_since_epoch().count() + std::clamp(span.count(), -range, range));
}

DateTime DateTime::AddYears(int years) const {
  // Limiting the years keeps the int sum from overflowing; 10000 either way leaves the calendar
  // from any year.
  const int year = Year() + std::clamp(years, -10000, 10000);
  if (year < 1) return MinValue();
  if (year > 9999) return MaxValue();
  int day = Day();
  const year_month_day target{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(Month())},
                              std::chrono::day{static_cast<unsigned>(day)}};
  if (!target.ok()) day = 28;  // 29 February in a common year
  // Always holds a value, since the parts come from a valid date and the day was adjusted:
  // 2024-02-29 plus one year gives 2025-02-28.
  return *FromParts(year, Month(), day, Hour(), Minute(), Second(), Microsecond());
}

DateTime DateTime::Date() const {
  // floor rounds to the earlier day even before 1970, where a plain cast would round toward 1970
  // and give the next day.
  return DateTime(TimePoint(floor<days>(_time)));
}

int DateTime::Year() const {
  return static_cast<int>(year_month_day{floor<days>(_time)}.year());
}
int DateTime::Month() const {
  return static_cast<int>(static_cast<unsigned>(year_month_day{floor<days>(_time)}.month()));
}
int DateTime::Day() const {
  return static_cast<int>(static_cast<unsigned>(year_month_day{floor<days>(_time)}.day()));
}
int DateTime::Hour() const {
  // Subtracting the floored day leaves the time since midnight, never negative, so the hour is 0
  // to 23 for dates before 1970 too.
  return static_cast<int>(hh_mm_ss{_time - floor<days>(_time)}.hours().count());
}
int DateTime::Minute() const {
  return static_cast<int>(hh_mm_ss{_time - floor<days>(_time)}.minutes().count());
}
int DateTime::Second() const {
  return static_cast<int>(hh_mm_ss{_time - floor<days>(_time)}.seconds().count());
}
int DateTime::Microsecond() const {
  // Measured from the start of the current second, so the result is 0 to 999999.
  return static_cast<int>((_time - floor<seconds>(_time)).count());
}
