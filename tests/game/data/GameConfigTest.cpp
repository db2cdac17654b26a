/*
 * Feeds small JSON tables to the static game configuration and checks the look-ups built on them:
 * chest totals, tank levels, achievements, shop packs, skills, tanks, leagues and rotation.
 * Helpers write a row as JSON text, Records turns the texts into typed records, and a GameConfig
 * setter loads them. The tables are static and outlive a test, so each test loads or clears what
 * it relies on, and the fixture zeroes the experience tables. Rows that a setter refuses are
 * counted through captured log lines.
 */
#include "game/data/GameConfig.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/json/JsonText.h"

namespace {

using platform::json::Json;

// For texts that must be well formed: value() does not return normally on a failed parse.
Json Parse(const std::string& text) {
  return platform::json::JsonText::Parse(text).value();
}

template <typename Record>
std::vector<Record> Records(const std::vector<std::string>& objects) {
  std::vector<Record> records;
  for (const std::string& object : objects) {
    records.emplace_back(Parse(object));
    // A non-fatal check, since a function that returns a value cannot use ASSERT. A bad record is
    // reported with its text and still passed on.
    EXPECT_TRUE(records.back().IsValid()) << object << ": " << records.back().ParseError();
  }
  return records;
}

// The name is derived from the number, so Skin(11, 3, 0, 50) is called "s11" and costs 50 ruby.
std::string Skin(int skin, int tank, int gold = 0, int ruby = 0) {
  return R"({"skin_idx":)" + std::to_string(skin) + R"(,"tank_idx":)" + std::to_string(tank) +
         R"(,"name":"s)" + std::to_string(skin) + R"(","price_gold":)" + std::to_string(gold) +
         R"(,"price_ruby":)" + std::to_string(ruby) + R"(,"bundle":false})";
}

// Goal 5 and type "kill" are fixed, and the tests rely on both; only the category and the rewards
// vary.
std::string Achievement(int idx, const char* category, int gold, int ruby, int booty, int bootyCount) {
  return R"({"achievement_idx":)" + std::to_string(idx) + R"(,"term":"","category":")" + category +
         R"(","type":"kill","tank_idx":0,"goal":5,"reward_gold":)" + std::to_string(gold) +
         R"(,"reward_ruby":)" + std::to_string(ruby) + R"(,"reward_booty":)" + std::to_string(booty) +
         R"(,"reward_booty_count":)" + std::to_string(bootyCount) + "}";
}

std::string SkillLevel(int tier, int level, int count, int gold) {
  return R"({"tier":)" + std::to_string(tier) + R"(,"level":)" + std::to_string(level) +
         R"(,"require_count":)" + std::to_string(count) + R"(,"require_gold":)" + std::to_string(gold) + "}";
}

class GameConfigTest : public ::testing::Test {
 protected:
  // The experience table of the examples: totals 0, 100, 300, ..., 4500, 5500.
  static void SetExampleExperience() {
    // The row of level L holds the total that opens level L + 1: row 1 (100) opens level 2 and row
    // 9 (4500) opens level 10. The steps grow from 100 to 1000.
    const int totals[] = {0, 100, 300, 600, 1000, 1500, 2100, 2800, 3600, 4500, 5500};
    std::vector<std::string> rows;
    for (int level = 0; level <= 10; ++level) {
      rows.push_back(R"({"level":)" + std::to_string(level) + R"(,"require_exp":)" +
                     std::to_string(totals[level]) + "}");
    }
    GameConfig::SetTankLevelConfig(Records<ConfigTankLevel>(rows));
  }

  void SetUp() override {
    engine::Log::SetConsoleEnabled(false);  // the skipped rows are expected; cases capture them
    // A setter overwrites only the rows it is given, so totals from an earlier test would
    // otherwise remain beneath a shorter table.
    GameConfig::_requiredTankExp->fill(0);
    GameConfig::_requiredTankTotalExp->fill(0);
  }
  void TearDown() override { engine::Log::SetConsoleEnabled(true); }
};

TEST_F(GameConfigTest, CrownChestTotals) {
  // From level 4 on each level adds 200, so level 5 needs 500 + 200 = 700. The same line gives the
  // value for -1: 500 + 200 * (-1 - 4) = -500.
  const std::pair<int, int> cases[] = {{-1, -500}, {0, 0},   {1, 50},  {2, 150},
                                       {3, 300},   {4, 500}, {5, 700}, {6, 900}};
  for (const auto& [level, total] : cases)
    EXPECT_EQ(GameConfig::GetTotalChestRequiredCount(level), total) << level;
  // The totals are the running sums of the gauge table, with its last step repeated.
  int sum = 0;
  // Levels past 4 read the last entry again, which is the repeated step of 200.
  for (int level = 0; level < 8; ++level) {
    sum += GameConfig::_crownChestRequiredCount[std::min(level, 4)];
    EXPECT_EQ(GameConfig::GetTotalChestRequiredCount(level), sum) << level;
  }
  // At 200 a level the true total does not fit an int, so the answer stops at INT_MAX.
  EXPECT_EQ(GameConfig::GetTotalChestRequiredCount(INT_MAX), INT_MAX);
}

TEST_F(GameConfigTest, TankLevelsFromTheExperienceTable) {
  SetExampleExperience();
  // The pairs sit on both sides of a threshold: 99 is still level 1 and 100 is level 2. Past the
  // table each level costs another 1000, so 6500 opens level 12. Negative experience gives level
  // 0.
  const std::pair<int64_t, int> levels[] = {{-1, 0},    {0, 1},     {99, 1},    {100, 2},   {4499, 9},
                                            {4500, 10}, {5499, 10}, {5500, 11}, {6499, 11}, {6500, 12}};
  for (const auto& [exp, level] : levels) EXPECT_EQ(GameConfig::GetTankLevel(exp), level) << exp;
  EXPECT_EQ(GameConfig::GetRequiredTotalExp(1), 0);
  EXPECT_EQ(GameConfig::GetRequiredTotalExp(10), 4500);
  EXPECT_EQ(GameConfig::GetRequiredTotalExp(11), 5500);
  EXPECT_EQ(GameConfig::GetRequiredTotalExp(12), 6500);
  EXPECT_EQ(GameConfig::GetRequiredTankExp(2), 100);
  EXPECT_EQ(GameConfig::GetRequiredTankExp(10), 900);
  EXPECT_EQ(GameConfig::GetRequiredTankExp(11), 900);  // the step of level 10, as stated
}

// Regression: a gauge divides by the step it is filling, so it never passes 100 % at level 10.
TEST_F(GameConfigTest, GaugeStepMatchesTheTotals) {
  SetExampleExperience();
  // Runs past level 10 on purpose, to cover both the table and the levels extrapolated from it.
  for (int level = 1; level <= 15; ++level) {
    const int64_t step = GameConfig::GetTankLevelStepExp(level);
    EXPECT_EQ(step, GameConfig::GetRequiredTotalExp(level + 1) - GameConfig::GetRequiredTotalExp(level));
    // One point short of the next level. For level 10 that is 5499, which is 999 into a step of
    // 1000, so the gauge stays below full.
    const int64_t lastExpOfLevel = GameConfig::GetRequiredTotalExp(level + 1) - 1;
    EXPECT_EQ(GameConfig::GetTankLevel(lastExpOfLevel), level);
    EXPECT_LT(lastExpOfLevel - GameConfig::GetRequiredTotalExp(level), step) << level;
    // Beyond level 9 the two differ: GetRequiredTankExp(11) stays at 900 while the step from 10 to
    // 11 is 1000.
    if (level <= 9) {
      EXPECT_EQ(step, GameConfig::GetRequiredTankExp(level + 1));
    }
  }
  EXPECT_EQ(GameConfig::GetTankLevelStepExp(10), 1000);
}

// Regression: tables that stop rising, and experience past the 32-bit range, end with a level.
TEST_F(GameConfigTest, TankLevelEndsOnAnyTable) {
  EXPECT_EQ(GameConfig::GetTankLevel(std::numeric_limits<int64_t>::max()), 1);  // nothing configured

  GameConfig::SetTankLevelConfig(
      Records<ConfigTankLevel>({R"({"level":0,"require_exp":0})", R"({"level":1,"require_exp":100})",
                                R"({"level":2,"require_exp":300})"}));
  // The rows after level 2 are zero from SetUp, so the totals stop rising at 300. That total opens
  // level 3, and no amount of experience goes higher.
  EXPECT_EQ(GameConfig::GetTankLevel(std::numeric_limits<int64_t>::max()), 3);

  SetExampleExperience();
  // The quotient by 1000 is far above the int range, so the level is clamped instead of wrapping.
  EXPECT_EQ(GameConfig::GetTankLevel(std::numeric_limits<int64_t>::max()), INT_MAX);
  // Level 10 opens at 4500 and each further 1000 adds one: (2^40 - 4500) / 1000 + 10 = 1099511633,
  // which still fits an int.
  EXPECT_EQ(GameConfig::GetTankLevel(int64_t{1} << 40), 10 + ((int64_t{1} << 40) - 4500) / 1000);
  // The total is about 2.1 * 10^12, so it has to be computed in 64 bits.
  EXPECT_EQ(GameConfig::GetRequiredTotalExp(INT_MAX), 4500 + (int64_t{INT_MAX} - 10) * 1000);
}

TEST_F(GameConfigTest, LevelRowsOutsideTheTableAreSkipped) {
  engine::LogCapture log;
  SetExampleExperience();
  // The table takes levels 0 to 10, so 11 and -1 fall just outside its two ends.
  GameConfig::SetTankLevelConfig(
      Records<ConfigTankLevel>({R"({"level":11,"require_exp":7})", R"({"level":-1,"require_exp":7})"}));
  EXPECT_EQ(log.Count("row skipped"), 2);
  EXPECT_EQ(GameConfig::GetRequiredTotalExp(11), 5500);  // earlier rows stay
}

// Regression: look-ups outside the tables log and answer 0.
TEST_F(GameConfigTest, LookUpsOutsideTheTablesAnswerZero) {
  SetExampleExperience();
  // Emptied because skill rows from another test would give these look-ups real answers.
  GameConfig::SetSkillRequiredDateConfig({});
  GameConfig::SetPublicSkillConfig({});
  // Started after the loading, so that only the look-ups below are counted.
  engine::LogCapture log;
  EXPECT_EQ(GameConfig::GetRequiredTankExp(0), 0);
  EXPECT_EQ(GameConfig::GetRequiredTotalExp(-3), 0);
  EXPECT_EQ(GameConfig::GetPublicSkillUpgradeRequiredCount(PublicSkillGrade::Rare, 1), 0);
  EXPECT_EQ(GameConfig::GetPublicSkillUpgradeRequiredGold(PublicSkillGrade::Hero, -1), 0);
  EXPECT_EQ(GameConfig::GetPublicSkillUpgradeRequiredTotalCount(static_cast<PublicSkillGrade>(3), 0), 0);
  EXPECT_EQ(GameConfig::GetPublicSkillMaxLevel(static_cast<PublicSkillGrade>(-1)), 0);
  // An unknown type still yields a usable reference, to a stat that answers 0 at any level asked
  // here.
  const PublicSkillStat& none = GameConfig::GetPublicSkillStat(PublicSkillType::None);
  EXPECT_EQ(none.GetCoolTime(3), 0.0f);
  EXPECT_EQ(none.GetStat(3), 0.0f);
  // One line for each of the seven GameConfig calls; the two reads on the returned stat log
  // nothing.
  EXPECT_EQ(log.Count("out of the table"), 7);
}

TEST_F(GameConfigTest, AchievementRewards) {
  engine::LogCapture log;
  // The first list holds the rows whose chest count is taken from the row; the second holds the
  // all-time ones. Number 2 offers gold, ruby and a chest at once, and gold wins.
  GameConfig::SetAchievementConfig(
      Records<ConfigAchievement>({Achievement(1, "daily", 0, 0, 2, 3), Achievement(2, "common", 50, 20, 1, 1),
                                  Achievement(3, "Daily", 0, 20, 0, 0), Achievement(4, "play", 0, 0, 0, 4),
                                  Achievement(7, "daily", 0, 0, 9, 1)}),
      Records<ConfigAchievement>({Achievement(5, "battle", 0, 0, 2, 3), Achievement(6, "chest", 0, 0, 5, 2),
                                  Achievement(1, "battle", 99, 0, 0, 0)}));
  struct Expected {
    int idx;
    AchievementCategory category;
    AchievementReward reward;
    int count;
  };
  const Expected cases[] = {
      {1, AchievementCategory::Daily, AchievementReward::RareChest, 3},
      {2, AchievementCategory::Common, AchievementReward::Gold, 50},
      {3, AchievementCategory::Collecting, AchievementReward::Ruby, 20},  // case-sensitive category
      {4, AchievementCategory::Play, AchievementReward::Ruby, 4},         // no reward reads as Ruby
      {5, AchievementCategory::Battle, AchievementReward::RareChest, 1},  // all-time chests count 1
      {6, AchievementCategory::Collecting, AchievementReward::Skin, 1},
  };
  // Fatal, because at() below throws for a number that was not loaded.
  ASSERT_EQ(GameConfig::_achievementConfigDict->size(), std::size(cases));
  for (const Expected& c : cases) {
    const AchievementConfig& config = GameConfig::_achievementConfigDict->at(c.idx);
    EXPECT_EQ(config._category, c.category) << c.idx;
    EXPECT_EQ(config._rewardType, c.reward) << c.idx;
    EXPECT_EQ(config._rewardCount, c.count) << c.idx;
    EXPECT_EQ(config._requiredProgress, 5);
    EXPECT_EQ(config._type, "kill");
  }
  // Regression: a repeated number keeps the first; a chest outside the kinds is skipped.
  EXPECT_EQ(GameConfig::_achievementConfigDict->at(1)._rewardType, AchievementReward::RareChest);
  // Number 7 names chest kind 9, and the second number 1 is a repeat.
  EXPECT_EQ(log.Count("row skipped"), 2);
}

TEST_F(GameConfigTest, ShopPacksByProductKey) {
  engine::LogCapture log;
  // A pack is filed under its product_id, or under "Gold" plus its amount when that is empty.
  const auto shop = [](int idx, int gold, const char* product) {
    return R"({"shop_idx":)" + std::to_string(idx) + R"(,"name":"p","reward_ruby":5,"reward_gold":)" +
           std::to_string(gold) + R"(,"bonus":0,"price_ruby":10,"product_id":")" + product + R"("})";
  };
  GameConfig::SetPurchaseConfig(Records<ConfigShop>(
      {shop(1, 1000, ""), shop(2, 0, "starter_pack"), shop(3, 1000, ""), shop(4, 5000, "")}));
  // Packs 1 and 3 both come to "Gold1000", so four rows leave three entries.
  ASSERT_EQ(GameConfig::_purchaseInfoDict->size(), 3u);
  const PurchaseInfo& gold = GameConfig::_purchaseInfoDict->at("Gold1000");
  EXPECT_EQ(gold._shopId, 1);  // the repeated amount keeps the first pack
  EXPECT_EQ(gold._priceRuby, 10);
  EXPECT_EQ(gold._rewardGold, 1000);
  EXPECT_EQ(gold._rewardRuby, 5);
  EXPECT_EQ(GameConfig::_purchaseInfoDict->at("starter_pack")._shopId, 2);
  EXPECT_EQ(GameConfig::_purchaseInfoDict->count("Gold5000"), 1u);
  EXPECT_EQ(log.Count("row skipped"), 1);
}

TEST_F(GameConfigTest, SkillUpgradePricesByGrade) {
  GameConfig::SetSkillRequiredDateConfig(
      Records<ConfigSkillLevel>({SkillLevel(2, 1, 5, 100), SkillLevel(2, 2, 10, 300),
                                 SkillLevel(4, 1, 99, 99), SkillLevel(2, 3, 20, 900)}));
  EXPECT_EQ(GameConfig::GetPublicSkillMaxLevel(PublicSkillGrade::Normal), 1);
  // A row prices the upgrade from its level to the next, so rows 1 to 3 allow level 4. A grade
  // without rows stays at level 1.
  EXPECT_EQ(GameConfig::GetPublicSkillMaxLevel(PublicSkillGrade::Rare), 4);
  EXPECT_EQ(GameConfig::GetPublicSkillMaxLevel(PublicSkillGrade::Hero), 1);
  EXPECT_EQ(GameConfig::GetPublicSkillUpgradeRequiredCount(PublicSkillGrade::Rare, 0), 0);
  EXPECT_EQ(GameConfig::GetPublicSkillUpgradeRequiredCount(PublicSkillGrade::Rare, 2), 10);
  EXPECT_EQ(GameConfig::GetPublicSkillUpgradeRequiredGold(PublicSkillGrade::Rare, 3), 900);
  // Adds up the counts of levels 1 to 3: 5 + 10 + 20 = 35.
  EXPECT_EQ(GameConfig::GetPublicSkillUpgradeRequiredTotalCount(PublicSkillGrade::Rare, 3), 35);
  EXPECT_EQ(GameConfig::GetPublicSkillUpgradeRequiredTotalCount(PublicSkillGrade::Normal, 0), 0);
}

TEST_F(GameConfigTest, PublicSkillStatsFromDetails) {
  engine::LogCapture log;
  // All skills get a cool time of 20, which holds unless a detail of type 2 replaces it.
  const auto skill = [](int idx, int tier, const std::string& details) {
    return R"({"skill_idx":)" + std::to_string(idx) + R"(,"name":"x","tier":)" + std::to_string(tier) +
           R"(,"cooltime":20,"detail":[)" + details + "]}";
  };
  GameConfig::SetPublicSkillConfig(Records<ConfigSkills>({
      skill(1, 1, R"({"type":1,"begin_stat":20,"factor":5},{"type":0,"begin_stat":4,"factor":0.5})"),
      skill(6, 2, R"({"type":3,"begin_stat":30,"factor":10},{"type":2,"begin_stat":15,"factor":-1})"),
      skill(8, 3, R"({"type":5,"begin_stat":100,"factor":25},{"type":6,"begin_stat":3,"factor":0.5},
                     {"type":5,"begin_stat":200,"factor":50})"),
      skill(11, 1, ""),
      skill(2, 0, ""),
  }));
  // Skill 11 lies past the ten slots, and tier 0 of skill 2 is no grade.
  EXPECT_EQ(log.Count("row skipped"), 2);
  // The list has ten slots however many records arrive; only three were accepted here.
  ASSERT_EQ(GameConfig::_publicSkillStatList->size(), 10u);

  const PublicSkillStat& attack = GameConfig::GetPublicSkillStat(PublicSkillType::AttackUp);
  EXPECT_EQ(attack._grade, PublicSkillGrade::Normal);
  EXPECT_FLOAT_EQ(attack.GetStat(1), 1.2f);
  // A stat is begin_stat + factor * (level - 1), in percent here and added to 1: 20 + 5 * 2 = 30
  // gives 1.3. Level 0 gives 0, not the bare 1.
  EXPECT_FLOAT_EQ(attack.GetStat(3), 1.3f);
  EXPECT_EQ(attack.GetStat(0), 0.0f);
  EXPECT_FLOAT_EQ(attack.GetDuration(2), 4.5f);
  EXPECT_FLOAT_EQ(attack.GetCoolTime(5), 20.0f);  // the record's cool time, no step

  const PublicSkillStat& heal = GameConfig::GetPublicSkillStat(PublicSkillType::Heal);
  EXPECT_EQ(heal._grade, PublicSkillGrade::Rare);
  EXPECT_FLOAT_EQ(heal.GetStat(1), 0.3f);
  // Heal uses the percentage as a plain share, without the added 1: 30 + 10 = 40 gives 0.4.
  EXPECT_FLOAT_EQ(heal.GetStat(2), 0.4f);
  EXPECT_FLOAT_EQ(heal.GetCoolTime(1), 15.0f);
  // The detail of type 2 takes the place of the record's 20: 15 - 1 * 3 = 12.
  EXPECT_FLOAT_EQ(heal.GetCoolTime(4), 12.0f);

  const PublicSkillStat& grenade = GameConfig::GetPublicSkillStat(PublicSkillType::Grenade);
  EXPECT_EQ(grenade._grade, PublicSkillGrade::Hero);
  // Damage is used as it stands, not as a percentage: 200 + 50 * 1 = 250.
  EXPECT_FLOAT_EQ(grenade.GetStat(2), 250.0f);  // the later damage detail wins
  EXPECT_FLOAT_EQ(grenade.GetRange(3), 4.0f);

  const PublicSkillStat& untouched = GameConfig::GetPublicSkillStat(PublicSkillType::Vampiric);
  // Vampiric had no record in this load, so its slot holds zeros.
  EXPECT_EQ(untouched.GetCoolTime(1), 0.0f);
}

TEST_F(GameConfigTest, TanksSkinsAndRatings) {
  engine::LogCapture log;
  GameConfig::SetTankSkinConfog(Records<ConfigTankSkin>(
      {Skin(10, 3, 500), Skin(11, 3, 0, 50), Skin(12, 3), Skin(20, 7), Skin(30, 8), Skin(31, 0)}));
  // Tanks are numbered from 1 to 7 in the rows, so 8 and 0 are refused.
  EXPECT_EQ(log.Count("row skipped"), 2);
  ASSERT_EQ(GameConfig::_tankStatList->size(), 7u);
  // No row loaded in this test carries ratings; they come with the tank list itself.
  const int ratings[7][3] = {{6, 5, 5}, {4, 9, 3}, {6, 3, 8}, {8, 5, 4}, {5, 7, 4}, {6, 8, 3}, {8, 5, 3}};
  for (int tank = 0; tank < 7; ++tank) {
    EXPECT_EQ(GameConfig::_tankStatList[tank]._attackRating, ratings[tank][0]);
    EXPECT_EQ(GameConfig::_tankStatList[tank]._healthRating, ratings[tank][1]);
    EXPECT_EQ(GameConfig::_tankStatList[tank]._speedRating, ratings[tank][2]);
  }
  // Row number 3 becomes index 2. The skins keep the order in which they were loaded.
  const std::vector<TankSkin>& gatling = GameConfig::_tankStatList[2]._tankSkinConfigList;
  ASSERT_EQ(gatling.size(), 3u);
  EXPECT_EQ(gatling[0]._goldPrice, 500);
  EXPECT_EQ(gatling[1]._rubyPrice, 50);
  EXPECT_EQ(gatling[1]._skinName, "s11");
  // The answer is the position in that tank's own list, so skin 20 is at 0 for Hook and absent
  // (-1) for Gatling.
  EXPECT_EQ(GameConfig::GetSkinListIndex(TankType::Gatling, 12), 2);
  EXPECT_EQ(GameConfig::GetSkinListIndex(TankType::Gatling, 20), -1);
  EXPECT_EQ(GameConfig::GetSkinListIndex(TankType::Hook, 20), 0);
  EXPECT_EQ(GameConfig::GetSkinListIndex(TankType::None, 20), -1);

  // Loaded after the skins to show that the statistics are filled in place and do not reset the
  // skin list.
  GameConfig::SetTankConfig(Records<ConfigTank>({
      R"({"tank_idx":3,"name":"Gatling","price_ruby":250,"hp":900,"move_speed":5,"move_speed2":3.5,
          "attack_bullet_count":30,"attack_speed":0.1,"attack_reload_duration":3,"attack_damage":15,
          "attack_angle":20,"attack_range":7,"skill_bullet_count":1,"skill_speed":8,
          "skill_reload_duration":10,"skill_damage":200,"skill_angle":0,"skill_range":6,"skill_duration":2})",
      R"({"tank_idx":9,"name":"?","price_ruby":0,"hp":1,"move_speed":1,"move_speed2":1,"attack_bullet_count":1,
          "attack_speed":1,"attack_reload_duration":1,"attack_damage":1,"attack_angle":1,"attack_range":1,
          "skill_bullet_count":1,"skill_speed":1,"skill_reload_duration":1,"skill_damage":1,"skill_angle":1,
          "skill_range":1,"skill_duration":1})"}));
  const TankStat& stat = GameConfig::_tankStatList[2];
  EXPECT_EQ(stat._rubyPrice, 250);
  EXPECT_EQ(stat._maxHp, 900.0f);
  EXPECT_EQ(stat._primaryDamage, 15.0f);
  EXPECT_EQ(stat._bulletCount, 30);
  EXPECT_FLOAT_EQ(stat._primaryAttackSpeed, 0.1f);
  EXPECT_EQ(stat._primaryAttackAngle, 20);
  EXPECT_EQ(stat._primaryAttackRange, 7.0f);
  EXPECT_EQ(stat._primaryReloadTime, 3.0f);
  EXPECT_EQ(stat._moveSpeed, 5.0f);
  EXPECT_EQ(stat._attackMoveSpeed, 3.5f);
  EXPECT_EQ(stat._skillDamage, 200.0f);
  EXPECT_EQ(stat._skillRange, 6.0f);
  EXPECT_EQ(stat._skillVelocity, 8.0f);
  EXPECT_EQ(stat._skillReloadTime, 10.0f);
  EXPECT_EQ(stat._skillDuration, 2.0f);
  EXPECT_EQ(stat._tankSkinConfigList.size(), 3u);  // skins stay
  // Two refused skins from before plus tank 9, since the same capture covers the whole test.
  EXPECT_EQ(log.Count("row skipped"), 3);
}

TEST_F(GameConfigTest, LeagueTierRanges) {
  engine::LogCapture log;
  const auto tier = [](int league, int t, int low, int high) {
    return R"({"league_idx":)" + std::to_string(league) + R"(,"league_tier":)" + std::to_string(t) +
           R"(,"min_point":)" + std::to_string(low) + R"(,"max_point":)" + std::to_string(high) + "}";
  };
  GameConfig::SetLeagueTypeConfig(Records<ConfigLeagueTier>(
      {tier(1, 1, 0, 19), tier(6, 5, 900, 999), tier(7, 1, 1, 1), tier(2, 6, 1, 1), tier(0, 1, 1, 1)}));
  // Leagues run from 1 to 6 and tiers from 1 to 5, so league 7, tier 6 and league 0 are refused.
  EXPECT_EQ(log.Count("row skipped"), 3);
  ASSERT_EQ(GameConfig::_leagueTypeConfigList->size(), 6u);
  EXPECT_EQ(GameConfig::_leagueTypeConfigList[5]._leagueType, LeagueType::Master);
  EXPECT_EQ(GameConfig::_leagueTypeConfigList[0]._leaguePointList[0], intPair(0, 19));
  // Both numbers start at 1 in the rows and at 0 in the lists, so league 6, tier 5 lands at
  // [5][4].
  EXPECT_EQ(GameConfig::_leagueTypeConfigList[5]._leaguePointList[4], intPair(900, 999));
  // A tier without a row keeps the range 0 to 0.
  EXPECT_EQ(GameConfig::_leagueTypeConfigList[1]._leaguePointList[4], intPair(0, 0));
}

TEST_F(GameConfigTest, RotationTanks) {
  engine::LogCapture log;
  GameConfig::SetRotationTankConfig(ConfigTankRotation(Parse(R"({"tank_idxes":[1,4],"end_second":0})")));
  // Tank numbers start at 1, so 1 and 4 set flags 0 and 3.
  EXPECT_EQ(GameConfig::_isRotationTank, (std::array<bool, 6>{true, false, false, true, false, false}));
  EXPECT_EQ(log.Count("row skipped"), 1);  // the empty third slot
  GameConfig::SetRotationTankConfig(ConfigTankRotation(Parse(R"({"tank_idxes":[7,6,2],"end_second":0})")));
  // A new rotation replaces the old one: flags 0 and 3 are cleared. Number 7 is past the six flags
  // and sets none.
  EXPECT_EQ(GameConfig::_isRotationTank, (std::array<bool, 6>{false, true, false, false, false, true}));
}

}  // namespace
