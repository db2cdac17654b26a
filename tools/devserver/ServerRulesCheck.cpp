/*
 * Validates loaded server rules against the content tables and answers whether they can be used.
 * Check runs four groups of checks over chests, tutorial, account and numbers, and changes neither
 * argument. The single tests go through Require, which logs a failed one and hands the condition
 * back. Results are mostly joined with &= instead of &&, so checking goes on after a failure and
 * one run can report several problems.
 */
#include "tools/devserver/ServerRulesCheck.h"

#include <set>
#include <string>

#include "tools/devserver/ServerLog.h"

namespace devserver {
namespace {

bool Require(bool condition, const std::string& text) {
  if (!condition) ServerLog::Error("rules: " + text);
  return condition;
}

// Counts the skills a chest could draw from. The tiers go into a set first, so grades with tiers
// 1, 1 and 2 become {1, 2} and no skill is counted twice.
int SkillsOfTiers(const ConfigTables& tables, const ChestRule& chest) {
  std::set<int> tiers;
  for (const ChestGrade& grade : chest.grades) tiers.insert(grade.tier);
  int count = 0;
  for (const SkillRow& skill : tables.skills) count += tiers.count(skill.tier) > 0 ? 1 : 0;
  return count;
}

bool CheckChest(const ChestRule& chest, const ConfigTables& tables) {
  const std::string name = "chest " + std::to_string(chest.booty_idx);
  const bool hasRuby = chest.ruby.max > 0;
  // A ruby range counts as given once its max is above 0. So 0 to 0 means no rubies and passes,
  // while 0 to 5 fails because it could pay out nothing.
  bool ok = Require(chest.gold.min >= 1 && (!hasRuby || chest.ruby.min >= 1),
                    name + ": gold, and rubies when given, must be at least 1");
  // Gold is one item and rubies are one more when given, so a chest with rubies needs skill_pairs
  // 1 and a chest without them needs 2.
  ok &= Require(1 + (hasRuby ? 1 : 0) + chest.skill_pairs == 3, name + " must give three items");
  ok &= Require(chest.skill_pairs >= 0 && SkillsOfTiers(tables, chest) >= chest.skill_pairs,
                name + " draws more different skills than its tiers hold");
  ok &= Require(chest.extra_chance >= 0 && chest.extra_chance <= 1, name + ": extra_chance must be 0 to 1");
  return ok;
}

bool CheckChests(const ServerRules& rules, const ConfigTables& tables) {
  bool ok = true;
  std::set<int> seen;
  for (const ChestRule& chest : rules.chests) {
    // The range tests run before insert, so a number outside 1 to 5 never enters the set. insert
    // reports false for a number already seen, which catches duplicates.
    ok &= Require(chest.booty_idx >= 1 && chest.booty_idx <= ConfigTables::kChestTypeCount &&
                      seen.insert(chest.booty_idx).second,
                  "chest numbers must be 1 to 5, each once");
    ok &= CheckChest(chest, tables);
  }
  // The set holds only distinct numbers in range, so its size alone shows whether a kind is
  // missing. This is tested, and logged, only when the checks above passed.
  return ok && Require(seen.size() == ConfigTables::kChestTypeCount, "every chest kind 1 to 5 needs a rule");
}

bool CheckTutorial(const ServerRules& rules, const ConfigTables& tables) {
  const TutorialRule& tutorial = rules.tutorial;
  const SkillRow* skill = tables.Skill(tutorial.chest_skill_idx);
  bool ok = Require(tutorial.done_step >= 3, "tutorial done_step must be 3 or more");
  ok &= Require(tutorial.chest_booty_idx >= 1 && tutorial.chest_booty_idx <= 5, "tutorial chest kind 1 to 5");
  ok &= Require(skill != nullptr, "tutorial chest skill must exist");
  if (skill != nullptr) {
    // This is the row UpgradeSkill charges for a skill at level 1. If it requires 2 cards, a
    // tutorial chest giving 1 fails.
    const SkillLevelRow* cost = tables.UpgradeCost(skill->tier, 1);
    ok &= Require(cost != nullptr && tutorial.chest_skill_count >= cost->require_count,
                  "tutorial chest must give the cards of the skill's first upgrade");
  }
  return ok;
}

bool CheckAccount(const ServerRules& rules, const ConfigTables& tables) {
  bool ok = Require(!rules.newAccount.tanks.empty(), "new accounts need a tank");
  for (int tank : rules.newAccount.tanks) {
    ok &= Require(tank >= 1 && tank <= ConfigTables::kOwnableTankCount, "new account tanks must be 1 to 6");
  }
  const NicknameRule& nickname = rules.nickname;
  ok &= Require(nickname.min_length >= 1 && nickname.max_length >= nickname.min_length,
                "nickname lengths must be 1 <= min <= max");
  for (int shopIdx : {rules.starterPackShopIdx, rules.veteranPackShopIdx}) {
    const ShopRow* shop = tables.Shop(shopIdx);
    // ShopBuy sets the package flags only on its receipt path. A package row without a product id
    // would be sold for rubies with no once-per-account limit.
    ok &= Require(shop != nullptr && !shop->product_id.empty(), "package shops must be store products");
  }
  return ok;
}

bool CheckNumbers(const ServerRules& rules) {
  const PlayRule& play = rules.play;
  bool ok = Require(play.crowns_per_point >= 1 && play.min_point_delta <= play.max_point_delta,
                    "play: crowns_per_point >= 1 and min_point_delta <= max_point_delta");
  ok &= Require(play.max_exp >= 0 && play.max_gold >= 0 && play.max_crown >= 0 && play.max_big_crown >= 0 &&
                    play.max_kills >= 0 && play.max_duration >= 0,
                "play: limits must not be negative");
  ok &= Require(rules.attendance.size() == 5, "attendance needs five days");
  // Refill cost and reservation window may be 0, and a cost of 0 makes the ruby refill free. A
  // negative cost would add rubies in TicketRefill.
  ok &= Require(rules.doubleBonusSeconds > 0 && rules.ticketRefillCount > 0 &&
                    rules.ticketRefillCostRuby >= 0 && rules.reservationWindowDays >= 0,
                "ads, ticket and reservation numbers must be positive");
  ok &= Require(rules.seasonKeepPointPercent >= 0 && rules.seasonKeepPointPercent <= 100,
                "season keep_point_percent must be 0 to 100");
  return ok;
}

}  // namespace

bool ServerRulesCheck::Check(const ServerRules& rules, const ConfigTables& tables) {
  bool ok = CheckChests(rules, tables);
  ok &= CheckTutorial(rules, tables);
  ok &= CheckAccount(rules, tables);
  ok &= CheckNumbers(rules);
  return ok;
}

}  // namespace devserver
