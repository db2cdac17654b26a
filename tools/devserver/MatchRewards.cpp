/*
 * Turns a match report into changes of the user's state. Apply updates statistics and daily
 * counters first, then experience, gold, crowns and league points, and returns what the client is
 * to be shown. Kills and Crowns do the capping shared by the statistics, counters, experience and
 * points. The state is changed in place, so applying the same report twice rewards it twice.
 */
#include "tools/devserver/MatchRewards.h"

#include <algorithm>

#include "tools/devserver/Achievements.h"
#include "tools/devserver/Attendance.h"
#include "tools/devserver/CrownChest.h"
#include "tools/devserver/Rewards.h"

namespace devserver {
namespace {

constexpr int kNormalChest = 1;
constexpr int kCrownChest = 5;
constexpr int kBigCrownWorth = 7;

// Summed in 64 bits because several large counts together could overflow an int before the cap
// applies.
int Kills(const MatchReport& report, const PlayRule& rule) {
  int64_t kills = 0;
  for (const auto& [tank, count] : report.destroy_tank_idxes) kills += count;
  return static_cast<int>(std::min<int64_t>(kills, rule.max_kills));
}

// Ordinary and big crowns are capped separately before weighting: within the caps, 4 crowns and 2
// big crowns are worth 4 + 7 * 2 = 18.
int Crowns(const MatchReport& report, const PlayRule& rule) {
  return std::min(report.crown, rule.max_crown) +
         kBigCrownWorth * std::min(report.big_crown, rule.max_big_crown);
}

// Higher league first, then the better tier (tier 1 is a league's top).
int Standing(int league, int tier) {
  return league * 10 + (10 - tier);
}

void CountStatistics(UserState& user, const MatchReport& report, int tankIdx, const PlayRule& rule) {
  AddClamped(user.play_count, 1);
  AddClamped(user.season_play_count, 1);
  AddClamped(user.use_tank_idxes[tankIdx], 1);
  // The kill cap is one budget shared by the enemy tanks, so the per-tank totals cannot add up to
  // more than Kills. With a cap of 10, counts of 6 and 7 are booked as 6 and 4, and later entries
  // get nothing.
  int budget = rule.max_kills;
  UserTank& tank = user.tanks[static_cast<size_t>(tankIdx - 1)];
  for (const auto& [enemy, count] : report.destroy_tank_idxes) {
    const int counted = std::min(count, budget);
    budget -= counted;
    if (counted <= 0) continue;
    AddClamped(user.destroy_tank_idxes[enemy], counted);
    AddClamped(tank.destroyed[enemy], counted);
  }
  // The streak is a record, not a sum, and cannot exceed the kills counted for this match.
  user.destroy_streak = std::max(user.destroy_streak, std::min(report.destroy_streak, Kills(report, rule)));
  AddClamped(user.big_crown, std::min(report.big_crown, rule.max_big_crown));
  AddClamped(user.destroy_woodbox, std::min(report.destroy_woodbox, rule.max_kills));
  AddClamped(user.destroy_wood, std::min(report.destroy_wood, rule.max_kills));
  AddClamped(user.destroy_lamp, std::min(report.destroy_lamp, rule.max_kills));
  if (report.use_skill_idx > 0) AddClamped(user.use_skill_idxes[report.use_skill_idx], 1);
}

void CountToday(UserState& user, const MatchReport& report, const PlayRule& rule) {
  Achievements::CountToday(user, "play_count", 1);
  Achievements::CountToday(user, "crown", Crowns(report, rule));
  Achievements::CountToday(user, "big_crown", std::min(report.big_crown, rule.max_big_crown));
  Achievements::CountToday(user, "destroy_tank", Kills(report, rule));
  Achievements::CountToday(user, "destroy_woodbox", std::min(report.destroy_woodbox, rule.max_kills));
}

void MoveLeague(UserState& user, int delta, const ConfigTables& tables) {
  // Points stop at 0 however large the loss.
  user.point = std::max(0, user.point + delta);
  user.max_point = std::max(user.max_point, user.point);
  const auto [league, tier] = tables.LeagueOf(user.point);
  if (Standing(league, tier) > Standing(user.max_league_idx, user.max_league_tier)) {
    user.max_league_idx = league;
    user.max_league_tier = tier;
  }
  // An index of 0 or less means no best league yet, so the first match fills it without comparing
  // standings.
  if (user.best_league_idx <= 0 ||
      Standing(league, tier) > Standing(user.best_league_idx, user.best_league_tier)) {
    user.best_league_idx = league;
    user.best_league_tier = tier;
  }
}

}  // namespace

// Counts full minutes, so 119 seconds give 1. The products are formed in 64 bits, and the sum is
// held between 0 and max_exp before narrowing to int.
int MatchRewards::Experience(const MatchReport& report, const PlayRule& rule) {
  const int64_t minutes = std::min(report.duration, rule.max_duration) / 60;
  const int64_t exp = int64_t{rule.base_exp} + int64_t{Crowns(report, rule)} * rule.exp_per_crown +
                      int64_t{Kills(report, rule)} * rule.exp_per_kill + minutes * rule.exp_per_minute;
  return static_cast<int>(std::clamp<int64_t>(exp, 0, rule.max_exp));
}

// Crowns are divided in whole numbers: at 5 crowns per point, 18 crowns add 3. The rule needs a
// non-zero crowns_per_point and a minimum no greater than its maximum; a negative minimum lets a
// match cost points.
int MatchRewards::PointDelta(const MatchReport& report, const PlayRule& rule) {
  const int64_t delta = int64_t{rule.point_base} + int64_t{Kills(report, rule)} * rule.point_per_kill +
                        Crowns(report, rule) / rule.crowns_per_point;
  return static_cast<int>(std::clamp<int64_t>(delta, rule.min_point_delta, rule.max_point_delta));
}

// `tankIdx` counts from 1 and must name an entry of user.tanks; it is used as an index here
// without a check.
EndPlayResult MatchRewards::Apply(UserState& user, const MatchReport& report, int tankIdx,
                                  const ConfigTables& tables, const ServerRules& rules, int64_t now) {
  const PlayRule& rule = rules.play;
  EndPlayResult result;
  result.tank_idx = tankIdx;
  result.is_exp_double = user.exp_until > now;
  // Only reported back: the gold added below is the same either way.
  result.is_gold_rush = user.coin_until > now;
  CountStatistics(user, report, tankIdx, rule);
  CountToday(user, report, rule);

  UserTank& tank = user.tanks[static_cast<size_t>(tankIdx - 1)];
  // Doubled after the cap, so a bonus match can give up to twice max_exp.
  result.tank_exp = Experience(report, rule) * (result.is_exp_double ? 2 : 1);
  // Taken before the experience is added; the difference afterwards covers a match that gains
  // several levels, with one chest for each.
  const int levelBefore = tables.TankLevel(tank.exp);
  tank.exp += result.tank_exp;
  const int levelsGained = tables.TankLevel(tank.exp) - levelBefore;
  result.is_tank_level_up = levelsGained > 0;
  Rewards::GiveChests(user, kNormalChest, levelsGained);

  AddClamped(user.gold, std::min(report.gold, rule.max_gold));
  // Crown chests work the same way, comparing the gauge level before and after the crowns are
  // added.
  const int64_t chestLevel = CrownChest::Level(user.crown);
  AddClamped(user.crown, Crowns(report, rule));
  const int64_t crownChests = CrownChest::Level(user.crown) - chestLevel;
  result.is_got_crown_booty = crownChests > 0;
  Rewards::GiveChests(user, kCrownChest, static_cast<int>(crownChests));

  MoveLeague(user, PointDelta(report, rule), tables);
  Attendance::MatchReported(user);
  return result;
}

}  // namespace devserver
