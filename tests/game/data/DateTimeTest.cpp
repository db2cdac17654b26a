/*
 * Pins down the date type's behaviour: which texts it parses, how offsets are applied, what
 * arithmetic does at the ends of the range, and how the current time can be faked. Expected values
 * are built from parts through At, so a fault in that construction would show in most tests;
 * PartsReadBack checks it field by field.
 */
#include "game/data/DateTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// Unwraps the result with value(), so the parts given must form a real date.
DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int micro = 0) {
  return DateTime::FromParts(year, month, day, hour, minute, second, micro).value();
}

// An expected nullopt means that the text must be refused.
struct ParseCase {
  const char* text;
  std::optional<DateTime> expected;
};

TEST(DateTimeTest, ParsesTheInvariantForms) {
  // The fraction is read as a decimal part of a second, so .25 is 250000 microseconds, and a
  // seventh digit is cut off, not rounded. The whole text has to fit: a trailing X or an hour
  // without minutes is refused.
  const ParseCase cases[] = {
      {"2024-05-01", At(2024, 5, 1)},
      {"2024-05-01T13:45", At(2024, 5, 1, 13, 45)},
      {"2024-05-01T13:45:07", At(2024, 5, 1, 13, 45, 7)},
      {"2024-05-01 13:45:07.25", At(2024, 5, 1, 13, 45, 7, 250000)},
      {"2024-05-01T13:45:07.1234567", At(2024, 5, 1, 13, 45, 7, 123456)},
      {"  2024-05-01T13:45:07  ", At(2024, 5, 1, 13, 45, 7)},
      {"05/01/2024 13:45:07", At(2024, 5, 1, 13, 45, 7)},
      {"5/1/2024 3:04", At(2024, 5, 1, 3, 4)},
      {"05/01/2024", At(2024, 5, 1)},
      {"2024-02-29", At(2024, 2, 29)},
      {"", std::nullopt},
      {"next tuesday", std::nullopt},
      {"2024-13-01", std::nullopt},
      {"2023-02-29", std::nullopt},
      {"2024-05-01T24:00:00", std::nullopt},
      {"2024-05-01T12:60", std::nullopt},
      {"2024-05-01T12", std::nullopt},
      {"2024-05-01X", std::nullopt},
      {"31/12/2024", std::nullopt},  // day first is a culture's form, not the invariant one
      {"01.05.2024", std::nullopt},
      {"0000-01-01", std::nullopt},
      {"2024-05-01T10:00:00+25:00", std::nullopt},
  };
  for (const ParseCase& c : cases) EXPECT_EQ(DateTime::Parse(c.text), c.expected) << c.text;
}

TEST(DateTimeTest, ZonedTextsNameOneInstant) {
  const auto utc = DateTime::Parse("2024-05-01T00:00:00Z");
  // Has to hold first, because two failed parses are both nullopt and would compare equal below.
  ASSERT_TRUE(utc.has_value());
  EXPECT_EQ(DateTime::Parse("2024-05-01T09:00:00+09:00"), utc);
  // The offset is subtracted to reach UTC: 19:30 minus (-4:30) is midnight of the next day, which
  // also crosses the month's end.
  EXPECT_EQ(DateTime::Parse("2024-04-30T19:30:00-0430"), utc);
  EXPECT_EQ(DateTime::Parse("2024-05-01T02:00:00+02"), utc);
}

TEST(DateTimeTest, ArithmeticSaturatesAtTheEnds) {
  const DateTime noon = At(2024, 5, 1, 12);
  EXPECT_EQ(noon.AddSeconds(90), At(2024, 5, 1, 12, 1, 30));
  EXPECT_EQ(noon.AddSeconds(-86400), At(2024, 4, 30, 12));
  // An extreme count must be clamped before it is scaled to a finer unit, or the product would
  // overflow 64 bits.
  EXPECT_EQ(noon.AddSeconds(std::numeric_limits<int64_t>::max()), DateTime::MaxValue());
  EXPECT_EQ(noon.AddSeconds(std::numeric_limits<int64_t>::min()), DateTime::MinValue());
  EXPECT_EQ(DateTime::MaxValue().AddSeconds(1), DateTime::MaxValue());
  EXPECT_EQ(DateTime(), DateTime::MinValue());
  EXPECT_EQ(DateTime().Year(), 1);
  EXPECT_EQ(noon.AddSeconds(90) - noon, std::chrono::seconds(90));
}

TEST(DateTimeTest, AddYearsKeepsTheDay) {
  // 2025 has no 29 February, so the day falls back to the 28th; four years on it exists again.
  // Year 10000 is past the range and gives MaxValue.
  EXPECT_EQ(At(2024, 2, 29, 8).AddYears(1), At(2025, 2, 28, 8));
  EXPECT_EQ(At(2024, 2, 29).AddYears(4), At(2028, 2, 29));
  EXPECT_EQ(At(2024, 7, 3, 1, 2, 3).AddYears(10), At(2034, 7, 3, 1, 2, 3));
  EXPECT_EQ(At(9990, 1, 1).AddYears(10), DateTime::MaxValue());
}

TEST(DateTimeTest, ClockCanBeReplaced) {
  DateTime::SetClock([] { return At(2024, 5, 1, 13, 45, 7); });
  EXPECT_EQ(DateTime::Now(), At(2024, 5, 1, 13, 45, 7));
  EXPECT_EQ(DateTime::Today(), At(2024, 5, 1));
  // An empty function brings the real clock back. Without it later tests in the same process would
  // still see the fixed time.
  DateTime::SetClock({});
  EXPECT_GT(DateTime::Now(), At(2020, 1, 1));
}

TEST(DateTimeTest, PartsReadBack) {
  // The values all differ and most sit at or near their upper limit, so a swapped field or a wrong
  // carry shows.
  const DateTime t = At(2031, 12, 24, 23, 58, 59, 999999);
  EXPECT_EQ(t.Year(), 2031);
  EXPECT_EQ(t.Month(), 12);
  EXPECT_EQ(t.Day(), 24);
  EXPECT_EQ(t.Hour(), 23);
  EXPECT_EQ(t.Minute(), 58);
  EXPECT_EQ(t.Second(), 59);
  EXPECT_EQ(t.Microsecond(), 999999);
  EXPECT_EQ(t.Date(), At(2031, 12, 24));
}

}  // namespace
