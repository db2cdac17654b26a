/*
 * Compares the day and season stored in the user with the current ones and resets what belongs to
 * the old period. While they match nothing changes, so Apply can be repeated without cutting the
 * points twice.
 */
#include "tools/devserver/DailyReset.h"

#include "tools/devserver/TimeText.h"

namespace devserver {
namespace {

void NewDay(UserState& user, int64_t day, const ConfigTables& tables, const ServerRules& rules) {
  if (user.ads_day != day) {
    user.ads_day = day;
    user.ads_double = 0;
    user.ads_ticket = rules.adsTicketsPerDay;
  }
  if (user.daily_day != day) {
    user.daily_day = day;
    user.daily_counts.clear();
    // Only daily rows are erased; all-time rewards stay received.
    for (const AchievementRow& row : tables.dailyAchievements)
      user.received_achievements.erase(row.achievement_idx);
  }
}

void NewSeason(UserState& user, int season, const ConfigTables& tables, const ServerRules& rules) {
  if (user.season_idx == season) return;
  user.season_idx = season;
  // Multiplies in 64 bits to avoid overflow, then drops the fraction: 1235 points at 50 percent
  // leave 617.
  user.point = static_cast<int>(int64_t{user.point} * rules.seasonKeepPointPercent / 100);
  user.max_point = user.point;
  user.season_play_count = 0;
  const auto [league, tier] = tables.LeagueOf(user.point);
  user.max_league_idx = league;
  user.max_league_tier = tier;
}

}  // namespace

void DailyReset::Apply(UserState& user, int64_t now, const ConfigTables& tables, const ServerRules& rules) {
  NewDay(user, TimeText::Day(now), tables, rules);
  NewSeason(user, tables.season.IndexAt(now), tables, rules);
}

}  // namespace devserver
