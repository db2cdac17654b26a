#pragma once

#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "tools/devserver/ConfigTables.h"
#include "tools/devserver/UserState.h"

namespace devserver {

// Achievement progress is read off the user's counters by the achievement's type ("play_count",
// "crown", "big_crown", "destroy_tank", "destroy_streak", "destroy_woodbox", "destroy_wood",
// "destroy_lamp", "own_tank", "tank_level", "skill_upgrade", "change_nickname", "add_auth",
// "league_season", "open_booty"); daily achievements read today's counters. Only the claims are kept.
struct Achievements {
  // Progress towards the goal, capped at the goal; 0 for a type no counter feeds.
  static int Progress(const UserState& user, const ConfigTables& tables, const AchievementRow& row);
  static bool IsComplete(const UserState& user, const ConfigTables& tables, const AchievementRow& row);
  // Adds to today's counter of a type.
  static void CountToday(UserState& user, const std::string& type, int amount);
  // The reply records of one list: {"achievement_idx", "current", "complete", "received"} per row.
  static platform::json::Json UserList(const UserState& user, const ConfigTables& tables,
                                       const std::vector<AchievementRow>& rows);
};

}  // namespace devserver
