/*
 * Finds the current season and tank rotation and their end times by counting whole periods since a
 * start time; before the start, both plans act as in their first period.
 */
#include "tools/devserver/ConfigRecords.h"

#include "tools/devserver/TimeText.h"

namespace devserver {
namespace {

// Whole periods since `start`, 0 before it.
int64_t PeriodsSince(int64_t start, int64_t periodSeconds, int64_t now) {
  if (now <= start || periodSeconds <= 0) return 0;
  return (now - start) / periodSeconds;
}

}  // namespace

int SeasonPlan::IndexAt(int64_t now) const {
  const int64_t length = int64_t{length_days} * TimeText::kSecondsPerDay;
  // With 28-day seasons and a first index of 1, day 27 after the start still gives 1 and day 28
  // gives 2.
  return first_season_idx + static_cast<int>(PeriodsSince(start_at, length, now));
}

int64_t SeasonPlan::EndAt(int64_t now) const {
  const int64_t length = int64_t{length_days} * TimeText::kSecondsPerDay;
  return start_at + (PeriodsSince(start_at, length, now) + 1) * length;
}

const std::array<int, 3>& RotationPlan::CurrentAt(int64_t now) const {
  const int64_t period = int64_t{period_days} * TimeText::kSecondsPerDay;
  // The remainder wraps round the list: with 7-day periods and 4 rotations, day 38 is in period 5
  // and gives index 1. The list must not be empty, since the remainder by 0 is undefined.
  const int64_t index = PeriodsSince(start_at, period, now) % static_cast<int64_t>(rotations.size());
  return rotations[static_cast<size_t>(index)];
}

int64_t RotationPlan::EndAt(int64_t now) const {
  const int64_t period = int64_t{period_days} * TimeText::kSecondsPerDay;
  return start_at + (PeriodsSince(start_at, period, now) + 1) * period;
}

}  // namespace devserver
