#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Rows of the configuration tables (content/server/*.json). Members carry the reply's key names;
// times are seconds since the epoch (UTC) and become "seconds from now" or date texts in replies.
namespace devserver {

struct TankRow {
  int tank_idx = 0;  // one-based tank type
  std::string name;
  int price_ruby = 0;  // 0: not sold for rubies
  int hp = 0;
  double move_speed = 0;
  double move_speed2 = 0;
  int attack_bullet_count = 0;
  double attack_speed = 0;  // seconds between shots
  double attack_reload_duration = 0;
  int attack_damage = 0;
  int attack_angle = 0;
  double attack_range = 0;
  int skill_bullet_count = 0;
  double skill_speed = 0;
  double skill_reload_duration = 0;
  double skill_damage = 0;
  int skill_angle = 0;
  double skill_range = 0;
  double skill_duration = 0;
};

struct TankLevelRow {
  int level = 0;
  int require_exp = 0;  // total experience at which level + 1 begins
};

struct SkinRow {
  int skin_idx = 0;
  int tank_idx = 0;
  std::string name;
  int price_gold = 0;  // 0: not sold for gold
  int price_ruby = 0;  // 0: not sold for rubies
  bool bundle = false;
};

struct SkillLevelRow {
  int tier = 0;   // 1 Normal, 2 Rare, 3 Hero
  int level = 0;  // the level this upgrade starts from
  int require_count = 0;
  int require_gold = 0;
};

struct SkillDetail {
  int type = 0;  // 0 duration, 1 power-up %, 2 cool time, 3 healing %, 4 hp %, 5 damage, 6 range
  double begin_stat = 0;
  double factor = 0;
};

struct SkillRow {
  int skill_idx = 0;
  std::string name;
  int tier = 0;
  double cooltime = 0;
  std::vector<SkillDetail> details;
};

struct ShopRow {
  int shop_idx = 0;
  std::string name;
  int reward_ruby = 0;
  int reward_gold = 0;
  int bonus = 0;           // extra rubies of a ruby pack
  int price_ruby = 0;      // price of a gold pack
  std::string product_id;  // store product; empty for packs bought with rubies
};

struct AchievementRow {
  int achievement_idx = 0;
  std::string term;
  std::string category;
  std::string type;  // what counts towards the goal
  int tank_idx = 0;
  int goal = 0;
  int reward_gold = 0;
  int reward_ruby = 0;
  int reward_booty = 0;  // one-based chest type
  int reward_booty_count = 0;
  bool daily = false;
};

struct LeagueTierRow {
  int league_idx = 0;
  int league_tier = 0;  // 5 is a league's entry tier, 1 its top
  int min_point = 0;
  int max_point = 0;  // the next tier starts here
};

// Seasons follow each other without gaps, `length_days` each, from `start_at`.
struct SeasonPlan {
  int first_season_idx = 1;
  int64_t start_at = 0;
  int length_days = 28;

  int IndexAt(int64_t now) const;
  int64_t EndAt(int64_t now) const;
};

// The tank rotation changes every `period_days`, cycling through `rotations`.
struct RotationPlan {
  int64_t start_at = 0;
  int period_days = 7;
  std::vector<std::array<int, 3>> rotations;

  const std::array<int, 3>& CurrentAt(int64_t now) const;
  int64_t EndAt(int64_t now) const;
};

struct TankSaleRow {
  int tank_idx = 0;
  int price_gold = 0;
  int64_t begin_at = 0;
  int64_t end_at = 0;
};

struct RubySaleRow {
  int ruby_idx = 0;
  double rate = 0;
  int64_t begin_at = 0;
  int64_t end_at = 0;
};

struct MaintenanceWindow {
  int64_t begin_at = 0;
  int64_t end_at = 0;
};

struct PatchNoteRow {
  int pid = 0;
  int64_t target_at = 0;
  std::string note;
  std::string note_en;
};

}  // namespace devserver
