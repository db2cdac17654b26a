/*
 * Grants the daily attendance reward and keeps the flags behind it: a match result sets
 * attend_seen while attend_now is on, and the next report then clears both.
 */
#include "tools/devserver/Attendance.h"

#include "tools/devserver/Rewards.h"
#include "tools/devserver/TimeText.h"

namespace devserver {

void Attendance::Count(UserState& user, int64_t now, const ConfigTables& tables, const ServerRules& rules) {
  const int64_t day = TimeText::Day(now);
  if (user.attend_day == day || rules.attendance.empty()) return;
  user.attend_day = day;
  const int days = static_cast<int>(rules.attendance.size());
  // Counts from 1 up to days and starts again: with five rules a count of 4 becomes 5, and 5
  // becomes 1.
  user.attend_count = user.attend_count % days + 1;
  const RewardRule& reward = rules.attendance[static_cast<size_t>(user.attend_count - 1)];
  Booty booty;
  booty.gold = reward.gold;
  booty.ruby = reward.ruby;
  Rewards::Grant(user, tables, booty);
  Rewards::GiveChests(user, reward.booty_idx, 1);
  user.attend_now = true;
  user.attend_seen = false;
}

void Attendance::Reported(UserState& user) {
  if (!user.attend_seen) return;
  user.attend_now = false;
  user.attend_seen = false;
}

void Attendance::MatchReported(UserState& user) {
  if (user.attend_now) user.attend_seen = true;
}

}  // namespace devserver
