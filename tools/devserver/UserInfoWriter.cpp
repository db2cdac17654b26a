/*
 * Builds the JSON records that describe a user to the client. Write assembles them from small
 * helpers, one for most parts, which read the state and the tables but change neither. Values that
 * depend on time or on the tables, such as remaining seconds, levels and the current league, are
 * worked out at the moment of writing and not taken from stored fields.
 */
#include "tools/devserver/UserInfoWriter.h"

#include <algorithm>
#include <limits>

#include "tools/devserver/Achievements.h"
#include "tools/devserver/TimeText.h"

namespace devserver {
namespace {

using platform::json::Json;

// Gives one object per entry in ascending number order, as the map is sorted; the caller's key
// names the number, so {3: 7} under "tank_idx" becomes tank_idx 3 with count 7.
Json Counts(const IndexCounts& counts, const char* key) {
  Json list = Json::array();
  for (const auto& [idx, count] : counts) list.push_back(Json{{key, idx}, {"count", count}});
  return list;
}

// Narrows to int by clamping: negative values become 0 and values above INT32_MAX become
// INT32_MAX, where a plain cast could change the sign.
int ToInt(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

// A deadline that has passed, or was never set and is still 0, gives 0 and not a negative time.
int64_t Remaining(int64_t until, int64_t now) {
  return until > now ? until - now : 0;
}

Json Stats(const UserState& user, int64_t rank) {
  Json stats = Json::object();
  // The all-time best league, in contrast to the league in SeasonStats, which follows the current
  // points.
  stats["league_idx"] = user.best_league_idx;
  stats["league_tier"] = user.best_league_tier;
  stats["rank"] = ToInt(rank);
  stats["play_count"] = user.play_count;
  stats["use_tank_idxes"] = Counts(user.use_tank_idxes, "tank_idx");
  stats["destroy_tank_idxes"] = Counts(user.destroy_tank_idxes, "tank_idx");
  stats["destroy_streak"] = user.destroy_streak;
  stats["big_crown"] = user.big_crown;
  stats["crown"] = user.crown;
  stats["use_skill_idxes"] = Counts(user.use_skill_idxes, "skill_idx");
  return stats;
}

Json SeasonStats(const UserState& user, const ConfigTables& tables) {
  // Looked up from the points on each call, so it can be lower than the stored season maximum
  // written below.
  const auto [league, tier] = tables.LeagueOf(user.point);
  return Json{{"league_idx", league},
              {"league_tier", tier},
              {"point", user.point},
              {"max_point", user.max_point},
              {"play_count", user.season_play_count},
              {"max_league_idx", user.max_league_idx},
              {"max_league_tier", user.max_league_tier}};
}

// Names the chest counts from one, so index 0 becomes "booty_1" and the last of the five
// "booty_5".
Json Booties(const UserState& user) {
  Json booties = Json::object();
  for (size_t i = 0; i < user.booties.size(); ++i)
    booties["booty_" + std::to_string(i + 1)] = user.booties[i];
  return booties;
}

Json Tanks(const UserState& user, const ConfigTables& tables) {
  Json tanks = Json::array();
  for (size_t i = 0; i < user.tanks.size(); ++i) {
    const UserTank& tank = user.tanks[i];
    // The array position is the tank's identity: index 0 is tank 1. Reordering the array would
    // give every tank another tank's progress.
    tanks.push_back(Json{{"tank_idx", static_cast<int>(i + 1)},
                         {"level", tables.TankLevel(tank.exp)},
                         {"exp", tank.exp},
                         {"ticket", tank.owned ? -1 : tank.ticket},
                         {"destroy_tank_idxes", Counts(tank.destroyed, "tank_idx")}});
  }
  return tanks;
}

Json Skills(const UserState& user) {
  Json skills = Json::array();
  for (size_t i = 0; i < user.skills.size(); ++i) {
    const UserSkill& skill = user.skills[i];
    // Leaves out a skill only when it is locked and has no cards; one at level 0 with cards is
    // still listed, so the list can have gaps in its numbers.
    if (skill.level == 0 && skill.count == 0) continue;
    skills.push_back(
        Json{{"skill_idx", static_cast<int>(i + 1)}, {"level", skill.level}, {"count", skill.count}});
  }
  return skills;
}

Json Ads(const UserState& user, int64_t now) {
  // Start of the next UTC day. With now = 90000 the day is 1, the next begins at 172800 and 82800
  // seconds remain; at an exact day start the full 86400 remain.
  const int64_t nextDay = (TimeText::Day(now) + 1) * TimeText::kSecondsPerDay;
  return Json{{"ads_double", user.ads_double},
              {"ads_ticket", user.ads_ticket},
              {"double_ticket_reset_second", nextDay - now},
              {"exp_second", Remaining(user.exp_until, now)},
              {"coin_second", Remaining(user.coin_until, now)}};
}

Json Skins(const UserState& user, const ConfigTables& tables) {
  Json skins = Json::array();
  for (int skinIdx : user.skins) {
    // An owned skin that the tables do not contain is skipped, since its tank number comes from
    // the table row.
    if (const SkinRow* skin = tables.Skin(skinIdx)) {
      skins.push_back(Json{{"skin_idx", skin->skin_idx}, {"tank_idx", skin->tank_idx}});
    }
  }
  return skins;
}

int64_t ReservationRemaining(const UserState& user, const ServerRules& rules, int64_t now) {
  if (user.reservation_received) return 0;
  // The window counts from account creation, not from a day boundary: created at 1000 with a
  // window of 2 days, it ends at 173800, so at 100000 there are 73800 seconds left.
  return Remaining(user.created_at + int64_t{rules.reservationWindowDays} * TimeText::kSecondsPerDay, now);
}

}  // namespace

Json UserInfoWriter::UserInfo(const UserState& user) {
  return Json{{"battle_tag", user.battle_tag},
              {"nickname", user.nickname},
              {"nickname_ticket", user.nickname_ticket},
              {"ruby", user.ruby},
              {"gold", user.gold}};
}

Json UserInfoWriter::Write(const UserState& user, const ConfigTables& tables, const ServerRules& rules,
                           int64_t rank, int64_t now) {
  Json data = Json::object();
  data["user_info"] = UserInfo(user);
  data["user_stats"] = Stats(user, rank);
  data["user_season_stats"] = SeasonStats(user, tables);
  data["user_booties"] = Booties(user);
  data["user_tanks_stats"] = Tanks(user, tables);
  data["user_skills"] = Skills(user);
  data["user_ads"] = Ads(user, now);
  data["user_tank_skins"] = Skins(user, tables);
  // The same rank as in "user_stats", but here in its full 64-bit range without the clamp.
  data["rank"] = rank;
  data["user_tutorial"] = Json{{"tutorial_step", user.tutorial_step}};
  // Both achievement lists come from the same function; only the table passed decides whether
  // daily or all-time ones are listed.
  data["user_daily_achievement"] = Achievements::UserList(user, tables, tables.dailyAchievements);
  data["user_alltime_achievement"] = Achievements::UserList(user, tables, tables.alltimeAchievements);
  data["reservation_reward_remain_second"] = ReservationRemaining(user, rules, now);
  data["user_attend"] = Json{{"attend_count", user.attend_count}, {"attend_now", user.attend_now}};
  data["user_package"] = Json{{"package_1", user.package_1}, {"package_2", user.package_2}};
  return data;
}

}  // namespace devserver
