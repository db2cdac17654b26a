/*
 * Checks the devserver's shipped JSON tables, the reply built from them and the loaders' refusal
 * of bad data. The lookup and reply tests read one shared copy of the tables through Shipped. The
 * broken-table tests work on a temporary copy of the content directory, edit or remove one file
 * and run both loaders against it. Times are taken relative to a fixed moment, so results do not
 * depend on the clock.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "tests/tools/devserver/ReplySchema.h"
#include "tools/devserver/ConfigReplyWriter.h"
#include "tools/devserver/ConfigTablesLoader.h"
#include "tools/devserver/DevServerOptions.h"
#include "tools/devserver/ServerRulesLoader.h"
#include "tools/devserver/TimeText.h"

namespace devserver {
namespace {

using platform::json::Json;

constexpr int64_t kNow = 1709287200;  // 2024-03-01 10:00 UTC

const ConfigTables& Shipped() {
  // Loaded on first use and then shared; tests get it as const, so none can disturb another.
  static const ConfigTables tables = *ConfigTablesLoader::Load(DevServerOptions::DefaultContentDirectory());
  return tables;
}

TEST(DevServerConfigTables, ShippedTablesLoadWithTheirRules) {
  const auto tables = ConfigTablesLoader::Load(DevServerOptions::DefaultContentDirectory());
  ASSERT_TRUE(tables.has_value());
  EXPECT_EQ(tables->tanks.size(), 7u);
  EXPECT_EQ(tables->tankLevels.size(), 11u);
  EXPECT_EQ(tables->skills.size(), 10u);
  EXPECT_EQ(tables->leagueTiers.size(), 30u);
  EXPECT_FALSE(tables->dailyAchievements.empty());
  EXPECT_FALSE(tables->alltimeAchievements.empty());
  // The rules are loaded against the tables, so the tables must have loaded first; hence the
  // ASSERT above.
  const auto rules = ServerRulesLoader::Load(DevServerOptions::DefaultContentDirectory(), *tables);
  ASSERT_TRUE(rules.has_value());
  EXPECT_EQ(rules->chests.size(), 5u);
  // The shop screen looks its three gold packs up as Gold1500, Gold4000 and Gold12000.
  for (const int gold : {1500, 4000, 12000}) {
    const bool found = std::any_of(tables->shop.begin(), tables->shop.end(), [gold](const ShopRow& row) {
      // A gold pack is recognised by its empty product id together with its gold amount.
      return row.product_id.empty() && row.reward_gold == gold;
    });
    EXPECT_TRUE(found) << gold;
  }
}

TEST(DevServerConfigTables, TankLevelsFollowTheTotalsAndRepeatTheLastStep) {
  // Totals 0, 100, 300, ..., 4500, 5500: level 11 begins at 5500 and every later level costs 1000.
  const struct {
    int64_t exp;
    int level;
  } cases[] = {{0, 1},     {99, 1},    {100, 2},   {299, 2},   {300, 3},  {4499, 9},
               {4500, 10}, {5499, 10}, {5500, 11}, {6499, 11}, {6500, 12}};
  // Values sit on both sides of a step: 5499 is still level 10 and 5500 begins 11. The table has
  // 11 rows, so 6500 tests the repeated step, 5500 + 1000, which gives level 12.
  for (const auto& c : cases) EXPECT_EQ(Shipped().TankLevel(c.exp), c.level) << c.exp;
  // The reverse lookup must agree with the cases above, including level 12, which has no row of
  // its own.
  EXPECT_EQ(Shipped().RequiredTotalExp(1), 0);
  EXPECT_EQ(Shipped().RequiredTotalExp(11), 5500);
  EXPECT_EQ(Shipped().RequiredTotalExp(12), 6500);
}

TEST(DevServerConfigTables, LeagueOfPointsWalksTiersFiveToOne) {
  const struct {
    int point, league, tier;
  } cases[] = {{0, 1, 5},    {99, 1, 5},   {100, 1, 4},     {499, 1, 1}, {500, 2, 5},
               {2999, 6, 1}, {3000, 6, 1}, {1000000, 6, 1}, {-5, 1, 5}};
  // Tier numbers fall as points rise: 99 is tier 5 of league 1, 100 is tier 4, 499 is tier 1, and
  // 500 starts league 2 at tier 5. Points outside the table clamp to its ends, so -5 gives the
  // lowest tier and 1000000 the highest.
  for (const auto& c : cases) {
    EXPECT_EQ(Shipped().LeagueOf(c.point), std::make_pair(c.league, c.tier)) << c.point;
  }
}

TEST(DevServerConfigTables, SkillTiersHaveAscendingUpgradeRows) {
  for (int tier = 1; tier <= 3; ++tier) {
    const int max = Shipped().MaxSkillLevel(tier);
    EXPECT_GE(max, 2) << tier;
    // The cost is looked up by the level being left, so every level below the maximum needs a row
    // and the maximum itself has none.
    for (int level = 1; level < max; ++level) ASSERT_NE(Shipped().UpgradeCost(tier, level), nullptr);
    EXPECT_EQ(Shipped().UpgradeCost(tier, max), nullptr) << "no upgrade past the maximum";
  }
}

TEST(DevServerConfigReply, MatchesTheRecordsTheClientReads) {
  const Json data = ConfigReplyWriter::Write(Shipped(), kNow);
  EXPECT_EQ(test::ReplySchema::Check(data, test::ReplySchema::ConfigReply()), "");
  std::vector<std::string> keys;
  for (const auto& [key, value] : data.items()) keys.push_back(key);
  const std::vector<std::string> expected = {"leagues_tier",
                                             "season",
                                             "tanks",
                                             "tank_levels",
                                             "skins",
                                             "skill_levels",
                                             "skills",
                                             "shop",
                                             "achievement_daily",
                                             "achievement_alltime",
                                             "tank_rotation",
                                             "event_tank_sale",
                                             "event_ruby_sale",
                                             "maintenance",
                                             "patch_note"};
  // Comparing vectors checks order as well as content. The expected order is not alphabetical, so
  // the Json type has to keep keys as they were inserted.
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(data["tanks"].size(), 7u);
  EXPECT_EQ(data["tank_rotation"]["tank_idxes"].size(), 3u);
}

TEST(DevServerConfigReply, TimesAreSecondsFromNow) {
  const Json early = ConfigReplyWriter::Write(Shipped(), kNow);
  const Json later = ConfigReplyWriter::Write(Shipped(), kNow + 60);
  // The season's end is fixed, so asking 60 seconds later leaves 60 seconds less.
  EXPECT_EQ(early["season"]["end_second"].get<int64_t>() - later["season"]["end_second"].get<int64_t>(), 60);
  // January and February 2024 make 60 days. Two seasons cover 56 of them, so the moment falls in
  // the third, which still has time left.
  EXPECT_GT(early["season"]["end_second"].get<int64_t>(), 0);
  // 2024-03-01 is in the third 28-day season after 2024-01-01.
  EXPECT_EQ(early["season"]["season_idx"].get<int>(), 3);
}

// Gives each test a private, writable copy of the shipped content, so breaking a file leaves the
// real one untouched.
class DevServerBrokenTables : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "devserver-tables-XXXXXX").string();
    // mkdtemp replaces the X characters in place, which is why the path is a mutable string and is
    // stored only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _dir = pattern;
    for (const auto& entry :
         std::filesystem::directory_iterator(DevServerOptions::DefaultContentDirectory())) {
      std::filesystem::copy(entry.path(), _dir / entry.path().filename());
    }
  }
  void TearDown() override { std::filesystem::remove_all(_dir); }

  // Replaces the first `from` of a file by `to`.
  void Edit(const std::string& file, const std::string& from, const std::string& to) {
    std::ifstream in(_dir / file);
    std::stringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    const size_t at = content.find(from);
    // If the shipped file no longer contains the text, the case fails here instead of quietly
    // testing an unbroken table.
    ASSERT_NE(at, std::string::npos) << from;
    content.replace(at, from.size(), to);
    // The temporary stream closes at the end of the statement, so the new content is on disk
    // before a loader reads it.
    std::ofstream(_dir / file, std::ios::trunc) << content;
  }

  bool Loads() {
    const auto tables = ConfigTablesLoader::Load(_dir.string());
    // Both loaders must succeed, since some cases break only the server rules. The tables are
    // dereferenced only when the first load worked.
    return tables && ServerRulesLoader::Load(_dir.string(), *tables);
  }

  std::filesystem::path _dir;
};

TEST_F(DevServerBrokenTables, EachBrokenInvariantIsRefusedWithAnErrorLine) {
  // Each case makes one edit, so a refusal can be put down to that rule alone. The leagues case
  // raises a tier's lower bound from 400 to 500, its upper bound, which leaves the tier empty and
  // 400 to 499 uncovered.
  const struct {
    const char* file;
    const char* from;
    const char* to;
  } cases[] = {
      {"tanks.json", "\"hp\": 1000,", "\"hp\": 1000.0,"},                   // an integer written as a float
      {"tanks.json", "\"tank_idx\": 7,", "\"tank_idx\": 6,"},               // a repeated tank
      {"skins.json", "\"skin_idx\": 2,", "\"skin_idx\": 1,"},               // a repeated skin number
      {"tank_levels.json", "\"require_exp\": 300", "\"require_exp\": 50"},  // totals that fall
      {"rotation.json", "[2, 3, 4]", "[2, 3, 7]"},                          // Hook in the rotation
      {"leagues.json", "\"min_point\": 400, \"max_point\": 500", "\"min_point\": 500, \"max_point\": 500"},
      {"skill_levels.json", "\"tier\": 1, \"level\": 2", "\"tier\": 1, \"level\": 3"},  // a gap in the levels
      {"shop.json", "\"reward_gold\": 4000", "\"reward_gold\": 1500"},  // two packs under one product key
      {"chests.json", "\"skill_pairs\": 2", "\"skill_pairs\": 3"},      // a chest of four items
      {"season.json", "\"2024-01-01T00:00:00Z\"", "\"January 1st\""},   // a date that does not parse
      {"rules.json", "\"count\": 2}", "\"count\": 1}"},  // a tutorial chest that cannot pay the first upgrade
      {"service.json", "\"min_version\": \"0.0.0\"", "\"min_version\": \"new\""},
  };
  for (const auto& c : cases) {
    // The fixture has already made one copy, so it is removed first; the copy of the last case is
    // left to the fixture's own TearDown.
    TearDown();  // a fresh copy for each case
    SetUp();
    Edit(c.file, c.from, c.to);
    // Capturing starts after the edit, so the lines checked below come from loading.
    engine::LogCapture log;
    EXPECT_FALSE(Loads()) << c.file << ": " << c.to;
    EXPECT_FALSE(log.Lines().empty()) << c.file;
  }
}

TEST_F(DevServerBrokenTables, AMissingFileIsNamed) {
  std::filesystem::remove(_dir / "skills.json");
  engine::LogCapture log;
  // The test needs both halves: the load is refused, and the error names the file so that the user
  // can find it.
  EXPECT_FALSE(Loads());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "skills.json"));
}

TEST(DevServerTimeText, ParsesOnlyWholeUtcDates) {
  EXPECT_EQ(TimeText::ParseUtc("2024-03-01T10:00:00Z"), kNow);
  // The refused texts include a day February lacks, a space in place of the T, a missing Z, month
  // 13 and hour 24, so a parser that rolls values over would fail.
  for (const char* bad : {"2024-02-30T00:00:00Z", "2024-03-01 10:00:00", "2024-03-01T10:00:00",
                          "2024-13-01T00:00:00Z", "", "2024-03-01T24:00:00Z"}) {
    EXPECT_FALSE(TimeText::ParseUtc(bad).has_value()) << bad;
  }
  // Days are whole days since the epoch, rounded down: 10:00 on this date still belongs to day
  // 19783.
  EXPECT_EQ(TimeText::Day(kNow), kNow / 86400);
}

}  // namespace
}  // namespace devserver
