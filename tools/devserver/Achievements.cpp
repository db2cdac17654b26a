/*
 * Turns the user's counters into achievement progress. Progress picks today's counter or an
 * all-time value by the row's type and caps it; IsComplete and UserList build on that result, so
 * the list and the reward claim agree. CountToday feeds the daily side.
 */
#include "tools/devserver/Achievements.h"

#include <algorithm>

namespace devserver {
namespace {

using platform::json::Json;

int64_t Sum(const IndexCounts& counts) {
  int64_t sum = 0;
  for (const auto& [idx, count] : counts) sum += count;
  return sum;
}

// Most types map to a stored counter, while "own_tank" and "tank_level" are worked out from the
// tanks on each call.
int64_t AllTimeCount(const UserState& user, const ConfigTables& tables, const std::string& type) {
  if (type == "play_count") return user.play_count;
  if (type == "crown") return user.crown;
  if (type == "big_crown") return user.big_crown;
  if (type == "destroy_tank") return Sum(user.destroy_tank_idxes);
  if (type == "destroy_streak") return user.destroy_streak;
  if (type == "destroy_woodbox") return user.destroy_woodbox;
  if (type == "destroy_wood") return user.destroy_wood;
  if (type == "destroy_lamp") return user.destroy_lamp;
  if (type == "skill_upgrade") return user.skill_upgrades;
  if (type == "change_nickname") return user.nickname_changes;
  if (type == "add_auth") return user.platform_links;
  if (type == "league_season") return user.max_league_idx;
  if (type == "open_booty") return user.opened_booties;
  if (type == "own_tank") {
    return std::count_if(user.tanks.begin(), user.tanks.end(),
                         [](const UserTank& tank) { return tank.owned; });
  }
  if (type == "tank_level") {
    // The best single tank counts, not the sum: levels 3 and 5 give 5. Without tanks it is 0.
    int best = 0;
    for (const UserTank& tank : user.tanks) best = std::max(best, tables.TankLevel(tank.exp));
    return best;
  }
  return 0;
}

}  // namespace

int Achievements::Progress(const UserState& user, const ConfigTables& tables, const AchievementRow& row) {
  int64_t count = 0;
  if (row.daily) {
    // A type not counted today has no entry, which means 0.
    const auto found = user.daily_counts.find(row.type);
    count = found == user.daily_counts.end() ? 0 : found->second;
  } else {
    count = AllTimeCount(user, tables, row.type);
  }
  // With a goal of 5, a count of 7 gives 5 and a negative one gives 0.
  return static_cast<int>(std::clamp<int64_t>(count, 0, row.goal));
}

bool Achievements::IsComplete(const UserState& user, const ConfigTables& tables, const AchievementRow& row) {
  // The cap does not get in the way, as a count at or above the goal comes back as the goal
  // itself.
  return Progress(user, tables, row) >= row.goal;
}

void Achievements::CountToday(UserState& user, const std::string& type, int amount) {
  // Zero or negative amounts are ignored and create no entry.
  if (amount > 0) AddClamped(user.daily_counts[type], amount);
}

Json Achievements::UserList(const UserState& user, const ConfigTables& tables,
                            const std::vector<AchievementRow>& rows) {
  Json list = Json::array();
  for (const AchievementRow& row : rows) {
    list.push_back(Json{{"achievement_idx", row.achievement_idx},
                        {"current", Progress(user, tables, row)},
                        {"complete", IsComplete(user, tables, row)},
                        {"received", user.received_achievements.count(row.achievement_idx) > 0}});
  }
  return list;
}

}  // namespace devserver
