#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

// One-based tank, skill or chest number to a count.
using IndexCounts = std::map<int, int>;

struct UserTank {
  bool owned = false;
  int ticket = 0;  // fuel tickets of a tank not owned; the reply writes -1 for an owned tank
  int64_t exp = 0;
  IndexCounts destroyed;  // enemies destroyed with this tank, by their tank number

  bool operator==(const UserTank&) const = default;
};

struct UserSkill {
  int level = 0;  // 0: locked
  int count = 0;  // cards held

  bool operator==(const UserSkill&) const = default;
};

// The content of an opened chest or of its extra reward.
struct Booty {
  int gold = 0;
  int ruby = 0;
  std::vector<std::pair<int, int>> skills;  // skill number, cards
  int tank_idx = 0;

  bool operator==(const Booty&) const = default;
};

struct PendingPlay {
  int tank_idx = 0;
  int skin_idx = 0;
  int64_t begun_at = 0;

  bool operator==(const PendingPlay&) const = default;
};

// What EndPlay answered, kept so that a repeated report gets the same answer instead of twice the rewards.
struct EndPlayResult {
  int tank_idx = 0;
  bool is_tank_level_up = false;
  int tank_exp = 0;
  bool is_got_crown_booty = false;
  bool is_gold_rush = false;
  bool is_exp_double = false;

  bool operator==(const EndPlayResult&) const = default;
};

// Everything the server keeps about one user, stored as one JSON document per user (the store
// receipts it redeemed are kept apart, in their own table).
struct UserState {
  static constexpr size_t kTankCount = 6;
  static constexpr size_t kSkillCount = 10;
  static constexpr size_t kChestCount = 5;

  std::string nickname;
  std::string battle_tag;
  int nickname_ticket = 0;
  int ruby = 0;
  int gold = 0;
  int64_t created_at = 0;

  // All-time statistics.
  int best_league_idx = 0;  // 0 until the first match
  int best_league_tier = 0;
  int play_count = 0;
  IndexCounts use_tank_idxes;
  IndexCounts destroy_tank_idxes;
  IndexCounts use_skill_idxes;
  int destroy_streak = 0;
  int big_crown = 0;
  int crown = 0;  // crowns collected, a big crown counting 7
  int destroy_woodbox = 0;
  int destroy_wood = 0;
  int destroy_lamp = 0;
  int nickname_changes = 0;
  int skill_upgrades = 0;
  int platform_links = 0;
  int opened_booties = 0;

  // The current season.
  int season_idx = 0;
  int point = 0;
  int max_point = 0;
  int season_play_count = 0;
  int max_league_idx = 1;
  int max_league_tier = 5;

  std::array<int, kChestCount> booties{};
  std::array<UserTank, kTankCount> tanks{};
  std::array<UserSkill, kSkillCount> skills{};
  std::set<int> skins;
  int tutorial_step = 0;
  bool tutorial_chest = false;  // the next chest of the tutorial kind has the fixed tutorial content

  int64_t ads_day = 0;  // the day the two ad counters below belong to
  int ads_double = 0;   // double bonuses taken that day
  int ads_ticket = 0;   // ad-funded ticket refills left that day
  int64_t exp_until = 0;
  int64_t coin_until = 0;

  int64_t daily_day = 0;                    // the day the counters below belong to
  std::map<std::string, int> daily_counts;  // today's progress by achievement type
  std::set<int> received_achievements;      // daily ones are forgotten with the day

  int attend_count = 0;
  int64_t attend_day = -1;   // the day attendance was last counted
  bool attend_now = false;   // counted today; reported until the day's first match result
  bool attend_seen = false;  // a match was reported since: the next user-state reply clears attend_now

  bool package_1 = false;
  bool package_2 = false;
  bool reservation_received = false;

  std::optional<PendingPlay> play;
  std::string last_report;  // the last applied match report, as compact JSON
  std::optional<EndPlayResult> last_result;
  std::optional<Booty> extra_reward;

  // A read saves the user only when this says it changed.
  bool operator==(const UserState&) const = default;
};

// Adds to a wallet or counter without leaving 0 to INT32_MAX.
void AddClamped(int& value, int64_t amount);

}  // namespace devserver
