/*
 * Validates loaded tables so that later look-ups can index and divide without tests of their own.
 * Check passes one Problems collector through the table groups in turn; a broken rule is logged
 * and clears the collector's flag, but checking goes on, so one run can report faults in several
 * tables. Because a failed rule does not stop the function it is in, the expressions after it must
 * themselves cope with bad data.
 */
#include "tools/devserver/ConfigTablesCheck.h"

#include <set>
#include <string>

#include "tools/devserver/AppVersion.h"
#include "tools/devserver/ServerLog.h"

namespace devserver {
namespace {

// Once a problem clears _ok nothing sets it again, so a later rule that holds cannot hide an
// earlier failure.
class Problems {
 public:
  void Add(const std::string& text) {
    ServerLog::Error("configuration: " + text);
    _ok = false;
  }
  // Callers build the text even when the condition holds, so it must be valid to build for good
  // rows too.
  void Require(bool condition, const std::string& text) {
    if (!condition) Add(text);
  }
  bool Ok() const { return _ok; }

 private:
  bool _ok = true;
};

// Accepts exactly the numbers 1 to count, in any order. The insert runs only for a number in
// range, so a set of count entries means that none is missing. With a count of 7, rows 1 to 6 and
// 8 log the 8 first and then the wrong number of rows.
template <typename Row>
void RequireIndices(Problems& problems, const std::vector<Row>& rows, int Row::*key, int count,
                    const std::string& what) {
  std::set<int> seen;
  for (const Row& row : rows) {
    problems.Require(row.*key >= 1 && row.*key <= count && seen.insert(row.*key).second,
                     what + " " + std::to_string(row.*key) + " is out of range or repeated");
  }
  problems.Require(static_cast<int>(seen.size()) == count,
                   what + " rows must number " + std::to_string(count));
}

void CheckTanks(Problems& problems, const ConfigTables& tables) {
  RequireIndices(problems, tables.tanks, &TankRow::tank_idx, 7, "tank_idx");
  problems.Require(tables.tankLevels.size() == 11, "tank_levels must hold levels 0 to 10");
  // The loop follows the actual size, not 11, so a short table is reported and not overrun.
  for (size_t i = 0; i < tables.tankLevels.size(); ++i) {
    const TankLevelRow& row = tables.tankLevels[i];
    problems.Require(row.level == static_cast<int>(i), "tank_levels must list levels in order from 0");
    // Row 0 is picked out first because it has no row before it. The strict rise keeps the last
    // step above 0, and ConfigTables::TankLevel divides by that step.
    problems.Require(i == 0 ? row.require_exp == 0 : row.require_exp > tables.tankLevels[i - 1].require_exp,
                     "tank level totals must start at 0 and rise");
  }
  // Skin numbers may have gaps, unlike tank numbers; they need only be positive and unique.
  std::set<int> skinNumbers;
  for (const SkinRow& skin : tables.skins) {
    problems.Require(skin.skin_idx > 0 && skinNumbers.insert(skin.skin_idx).second,
                     "skin_idx " + std::to_string(skin.skin_idx) + " is out of range or repeated");
    problems.Require(skin.tank_idx >= 1 && skin.tank_idx <= 7,
                     "skin " + std::to_string(skin.skin_idx) + " names no tank");
  }
  // Tank 7 is left out: only the ownable tanks must have a skin.
  for (int tank = 1; tank <= ConfigTables::kOwnableTankCount; ++tank) {
    problems.Require(tables.DefaultSkin(tank) != nullptr, "tank " + std::to_string(tank) + " has no skin");
  }
}

void CheckSkills(Problems& problems, const ConfigTables& tables) {
  RequireIndices(problems, tables.skills, &SkillRow::skill_idx, ConfigTables::kSkillCount, "skill_idx");
  for (const SkillRow& skill : tables.skills) {
    problems.Require(skill.tier >= 1 && skill.tier <= 3, "skill " + skill.name + " has a tier outside 1-3");
    for (const SkillDetail& detail : skill.details) {
      problems.Require(detail.type >= 0 && detail.type <= 6,
                       "skill " + skill.name + " has an unknown detail");
    }
  }
  // The level expected next for each tier, indexed by the tier itself; slot 0 is only padding.
  int nextLevel[4] = {0, 1, 1, 1};
  for (const SkillLevelRow& row : tables.skillLevels) {
    const bool tierOk = row.tier >= 1 && row.tier <= 3;
    // Testing tierOk first keeps a bad tier from indexing outside nextLevel. A wrong level still
    // advances the counter, so levels 1, 3, 3 log only the middle row.
    problems.Require(tierOk && row.level == nextLevel[row.tier]++,
                     "skill_levels of a tier must list levels 1, 2, ... in order");
    problems.Require(row.require_count >= 0 && row.require_gold >= 0,
                     "skill upgrade costs must not be negative");
  }
}

void CheckShop(Problems& problems, const ConfigTables& tables) {
  std::set<int> numbers;
  std::set<std::string> keys;
  for (const ShopRow& row : tables.shop) {
    // A row without a product_id is a gold pack keyed by its reward: 500 gold gives Gold500, so
    // two packs with equal gold count as a repeat.
    const std::string key =
        row.product_id.empty() ? "Gold" + std::to_string(row.reward_gold) : row.product_id;
    problems.Require(row.shop_idx > 0 && numbers.insert(row.shop_idx).second,
                     "shop_idx " + std::to_string(row.shop_idx) + " is out of range or repeated");
    problems.Require(keys.insert(key).second, "shop product key " + key + " is repeated");
    problems.Require(!row.product_id.empty() || (row.price_ruby > 0 && row.reward_gold > 0),
                     "gold pack " + key + " needs a ruby price and a gold reward");
  }
}

void CheckAchievements(Problems& problems, const ConfigTables& tables) {
  // One set spans both lists because ConfigTables::Achievement searches the daily list first, and
  // a shared number would hide the all-time row.
  std::set<int> numbers;
  for (const auto* list : {&tables.dailyAchievements, &tables.alltimeAchievements}) {
    for (const AchievementRow& row : *list) {
      const std::string name = "achievement " + std::to_string(row.achievement_idx);
      problems.Require(numbers.insert(row.achievement_idx).second, name + " is repeated");
      problems.Require(row.goal > 0, name + " needs a goal above 0");
      // A chest counts as a reward only with both a kind from 1 to 4 and a count of at least 1.
      const bool chest = row.reward_booty >= 1 && row.reward_booty <= 4 && row.reward_booty_count >= 1;
      problems.Require(row.reward_gold > 0 || row.reward_ruby > 0 || chest, name + " has no reward");
    }
  }
}

void CheckLeagueAndPlans(Problems& problems, const ConfigTables& tables) {
  std::set<int> tiers;
  for (const LeagueTierRow& row : tables.leagueTiers) {
    const bool inRange =
        row.league_idx >= 1 && row.league_idx <= 6 && row.league_tier >= 1 && row.league_tier <= 5;
    // League 3, tier 2 is stored as 32; tiers stay below 10, so no two pairs share a number. Only
    // pairs in range are inserted, so thirty entries mean that every pair is present, which also
    // gives LeagueOf the non-empty table it needs.
    problems.Require(inRange && tiers.insert(row.league_idx * 10 + row.league_tier).second,
                     "league tiers must be leagues 1-6 by tiers 1-5, each once");
    problems.Require(row.min_point < row.max_point, "league tier ranges must not be empty");
  }
  problems.Require(tiers.size() == 30, "league tiers must number 30");
  problems.Require(tables.season.length_days > 0, "season length must be above 0");
  problems.Require(tables.rotation.period_days > 0 && !tables.rotation.rotations.empty(),
                   "tank rotation needs a period and at least one rotation");
  for (const auto& rotation : tables.rotation.rotations) {
    // The set drops repeats and sorts, so its two ends are the lowest and highest tank. The size
    // is tested first because the ends of an empty set must not be dereferenced.
    const std::set<int> distinct(rotation.begin(), rotation.end());
    problems.Require(distinct.size() == 3 && *distinct.begin() >= 1 && *distinct.rbegin() <= 6,
                     "a rotation needs three different tanks from 1 to 6");
  }
}

// The look-ups treat end_at as exclusive, so a window whose begin equals its end would never
// match.
void CheckEvents(Problems& problems, const ConfigTables& tables) {
  for (const TankSaleRow& sale : tables.tankSales) {
    problems.Require(
        sale.tank_idx >= 1 && sale.tank_idx <= 6 && sale.price_gold > 0 && sale.begin_at < sale.end_at,
        "tank sales need a tank from 1 to 6, a gold price and a window");
  }
  for (const RubySaleRow& sale : tables.rubySales) {
    problems.Require(sale.begin_at < sale.end_at, "ruby sales need a window");
  }
  for (const MaintenanceWindow& window : tables.maintenance) {
    problems.Require(window.begin_at < window.end_at, "maintenance windows must end after they begin");
  }
  problems.Require(AppVersion::Parse(tables.minVersion).has_value(), "min_version must be like 1.2.3");
}

}  // namespace

bool ConfigTablesCheck::Check(const ConfigTables& tables) {
  Problems problems;
  CheckTanks(problems, tables);
  CheckSkills(problems, tables);
  CheckShop(problems, tables);
  CheckAchievements(problems, tables);
  CheckLeagueAndPlans(problems, tables);
  CheckEvents(problems, tables);
  return problems.Ok();
}

}  // namespace devserver
