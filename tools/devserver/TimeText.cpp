/*
 * Turns fixed-width UTC date texts into epoch seconds, epoch seconds into local date texts or day
 * numbers. Parsing checks punctuation, then digits, then ranges, and only a text that passes all
 * three reaches timegm, so a date such as 30 February is refused instead of rolling over into
 * March.
 */
#include "tools/devserver/TimeText.h"

#include <cstdio>
#include <ctime>

namespace devserver {
namespace {

// Needs at + count to lie inside the text, which ParseUtc's length check ensures; out stays
// untouched on failure.
bool ReadDigits(std::string_view text, size_t at, size_t count, int& out) {
  int value = 0;
  for (size_t i = at; i < at + count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  out = value;
  return true;
}

bool IsLeap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // February gives 29 in 2024 but 28 in 2100. The month indexes the table, so ParseUtc tests its
  // range before calling this.
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<int64_t> TimeText::ParseUtc(std::string_view text) {
  // 2024-01-31T12:00:00Z
  if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':' || text[19] != 'Z') {
    return std::nullopt;
  }
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) || !ReadDigits(text, 8, 2, day) ||
      !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) ||
      !ReadDigits(text, 17, 2, second)) {
    return std::nullopt;
  }
  if (year < 1970 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
      minute > 59 || second > 59) {
    return std::nullopt;
  }
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  // timegm takes the parts as UTC, where mktime would apply the device's zone.
  return static_cast<int64_t>(timegm(&parts));
}

std::string TimeText::Local(int64_t epochSeconds) {
  const std::time_t time = static_cast<std::time_t>(epochSeconds);
  std::tm parts{};
  localtime_r(&time, &parts);
  char text[64];
  std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
  return text;
}

int64_t TimeText::Day(int64_t epochSeconds) {
  // Division truncates toward zero, so second -1 gives 0 and is stepped down to day -1, while
  // -86400 divides evenly and stays -1.
  const int64_t day = epochSeconds / kSecondsPerDay;
  return epochSeconds < 0 && epochSeconds % kSecondsPerDay != 0 ? day - 1 : day;
}

}  // namespace devserver
