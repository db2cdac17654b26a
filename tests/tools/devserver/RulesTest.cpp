/*
 * Tests the dev server's game rules and its stored user state by calling the functions directly,
 * with no server running. The reward and chest tests read one shared copy of the shipped content,
 * loaded on first use, while the nickname, crown, version and codec tests bring their own values.
 * Some expectations are taken from the loaded rules and follow a change of content; others are
 * worked out by hand and have to be changed along with it.
 */
#include <gtest/gtest.h>

#include <set>

#include "tools/devserver/AppVersion.h"
#include "tools/devserver/ChestRoller.h"
#include "tools/devserver/ConfigTablesLoader.h"
#include "tools/devserver/CrownChest.h"
#include "tools/devserver/DevServerOptions.h"
#include "tools/devserver/MatchRewards.h"
#include "tools/devserver/NicknameRules.h"
#include "tools/devserver/ServerRulesLoader.h"
#include "tools/devserver/UserStateCodec.h"

namespace devserver {
namespace {

struct Content {
  ConfigTables tables;
  ServerRules rules;
};

// The static local is filled on the first call and then shared by the tests in this process;
// handing it out as const keeps one test from changing what the next one sees. The tables load
// first because the rules loader takes them as input, and they are moved into the result only
// after that.
const Content& Shipped() {
  static const Content content = [] {
    auto tables = *ConfigTablesLoader::Load(DevServerOptions::DefaultContentDirectory());
    auto rules = *ServerRulesLoader::Load(DevServerOptions::DefaultContentDirectory(), tables);
    return Content{std::move(tables), std::move(rules)};
  }();
  return content;
}

// Only too many characters gives TooLongNick; each other refusal, a too short name included, gives
// SlangNick. Length is counted in characters, not bytes: twelve Hangul syllables take 36 bytes and
// still fit a maximum of 12, and a thirteenth does not.
TEST(DevServerNicknameRules, RefusalsUseTheTwoNicknameCodes) {
  NicknameRule rule;
  rule.min_length = 2;
  rule.max_length = 12;
  rule.banned_characters = "<>[]";
  rule.banned_words = {"admin"};
  // The look-alike rows expect full-width and circled letters to be matched as the plain letters
  // they resemble. The last row keeps that from becoming a ban on such letters: they are fine when
  // the plain reading is harmless.
  const struct {
    const char* nickname;
    ResultCode code;
  } cases[] = {
      {"Tanker", ResultCode::Ok},
      {"탱크왕", ResultCode::Ok},                    // three characters, nine bytes
      {"가나다라마바사아자차카타", ResultCode::Ok},  // exactly twelve characters
      {"가나다라마바사아자차카타파", ResultCode::TooLongNick},
      {"abcdefghijklm", ResultCode::TooLongNick},
      {"", ResultCode::SlangNick},
      {"a", ResultCode::SlangNick},
      {" padded", ResultCode::SlangNick},
      {"tab\there", ResultCode::SlangNick},
      {"<b>bold</b>", ResultCode::SlangNick},
      {"[red]", ResultCode::SlangNick},
      {"SuperAdmin", ResultCode::SlangNick},
      {"\xC3\x28xx", ResultCode::SlangNick},      // invalid UTF-8
      {"\xE0\x80\xAFxx", ResultCode::SlangNick},  // overlong
      // Look-alikes and invisible characters.
      {"ad\u200Bmin", ResultCode::SlangNick},  // zero-width space
      {"\u202E"
       "evil",
       ResultCode::SlangNick},                                    // right-to-left override
      {"soft\u00ADhyphen", ResultCode::SlangNick},                // soft hyphen, a format character
      {"\uFEFFbom", ResultCode::SlangNick},                       // byte-order mark
      {"\uFF41\uFF44\uFF4D\uFF49\uFF4E", ResultCode::SlangNick},  // full-width "admin"
      {"Super\uFF21dmin", ResultCode::SlangNick},                 // full-width capital A
      {"\uFF1C"
       "b\uFF1E",
       ResultCode::SlangNick},                // full-width angle brackets
      {"\u24D0dmin", ResultCode::SlangNick},  // circled small a
      {"\uFF34anker", ResultCode::Ok},        // full-width letters in a harmless name
  };
  for (const auto& c : cases) EXPECT_EQ(NicknameRules::Check(c.nickname, rule), c.code) << c.nickname;
}

TEST(DevServerCrownChest, LevelsMatchTheClientsGauge) {
  // Most rows come in pairs on either side of a threshold, such as 49 and 50, to catch a
  // comparison that is off by one. The steps grow by 50 up to 500 crowns and then stay at 200 per
  // level.
  const struct {
    int64_t crowns, level;
  } cases[] = {{0, 1},   {49, 1},  {50, 2},  {149, 2}, {150, 3}, {299, 3},  {300, 4}, {499, 4},
               {500, 5}, {699, 5}, {700, 6}, {899, 6}, {900, 7}, {1000, 7}, {1100, 8}};
  for (const auto& c : cases) EXPECT_EQ(CrownChest::Level(c.crowns), c.level) << c.crowns;
  // LevelStart counts from zero: LevelStart(6) is 900, where Level first gives 7. The value for -1
  // lies on the line of 200 per level drawn back from there: 900 - 7 * 200 = -500.
  EXPECT_EQ(CrownChest::LevelStart(-1), -500);
  EXPECT_EQ(CrownChest::LevelStart(6), 900);
}

TEST(DevServerAppVersion, ComparesNumberByNumber) {
  // Dereferences the parse result, so it may be given well-formed versions only; the malformed
  // ones below call Parse themselves.
  const auto v = [](const char* text) { return *AppVersion::Parse(text); };
  // Compared as text, "0.9.5" would sort after "0.10.0"; compared by number, 9 is less than 10.
  EXPECT_TRUE(AppVersion::IsOlder(v("0.9.5"), v("0.10.0")));
  EXPECT_FALSE(AppVersion::IsOlder(v("1.0"), v("1.0.0")));
  EXPECT_FALSE(AppVersion::IsOlder(v("1.2.0"), v("1.1.9")));
  for (const char* bad : {"", "1..2", "1.2.", "v1", "1.2-beta"}) EXPECT_FALSE(AppVersion::Parse(bad)) << bad;
}

TEST(DevServerMatchRewards, ReportedCountsAreCapped) {
  const PlayRule& rule = Shipped().rules.play;
  // An empty report must earn exactly the base amounts, so nothing else may add to them. Both
  // halves compare with fields of the loaded rule, not with literals.
  MatchReport quiet;
  EXPECT_EQ(MatchRewards::Experience(quiet, rule), rule.base_exp);
  EXPECT_EQ(MatchRewards::PointDelta(quiet, rule), rule.point_base);
  MatchReport absurd;
  absurd.crown = 1000000;
  absurd.big_crown = 1000000;
  absurd.destroy_tank_idxes[2] = 1000000;
  absurd.duration = 1000000;
  EXPECT_EQ(MatchRewards::Experience(absurd, rule), rule.max_exp);
  EXPECT_EQ(MatchRewards::PointDelta(absurd, rule), rule.max_point_delta);
}

// One match is applied to a fresh user so that each counter below shows the effect of that match
// alone. The literals depend on the shipped rules and level table.
TEST(DevServerMatchRewards, LevelUpsGiveNormalChestsAndCrownsFillTheCrownGauge) {
  const Content& content = Shipped();
  UserState user;
  user.crown = 45;
  MatchReport report;
  report.use_tank_idx = 1;
  report.crown = 3;
  report.big_crown = 1;  // 45 + 3 + 7 = 55 crosses the first gauge level at 50
  report.destroy_tank_idxes[3] = 8;
  const EndPlayResult result = MatchRewards::Apply(user, report, 1, content.tables, content.rules, 0);
  EXPECT_TRUE(result.is_got_crown_booty);
  EXPECT_EQ(user.booties[4], 1);
  EXPECT_EQ(user.crown, 55);
  // 20 for playing, 2 per crown (10), 10 per kill (8): 120, past level 2's start at 100.
  EXPECT_EQ(result.tank_exp, 120);
  EXPECT_TRUE(result.is_tank_level_up);
  EXPECT_EQ(user.booties[0], 1);
  EXPECT_EQ(user.play_count, 1);
  EXPECT_EQ(user.destroy_tank_idxes[3], 8);
  // The kills are added both to the user's total and to the tank that was played. The report names
  // tank 1 and its record is tanks[0], so tank numbers start at one and the array at zero.
  EXPECT_EQ(user.tanks[0].destroyed[3], 8);
  EXPECT_EQ(user.best_league_idx, 1);
}

TEST(DevServerChestRoller, ContentsStayWithinTheRules) {
  const Content& content = Shipped();
  for (const ChestRule& chest : content.rules.chests) {
    // Each chest gets its own generator, started from the chest's index and carried through all
    // 200 rolls, so one chest's draws do not depend on the chests before it.
    Random random(chest.booty_idx);
    for (int roll = 0; roll < 200; ++roll) {
      const Booty booty = ChestRoller::Roll(chest, content.tables, random);
      EXPECT_GE(booty.gold, chest.gold.min);
      EXPECT_LE(booty.gold, chest.gold.max);
      // With a ruby maximum of 0 the lower bound becomes 0 whatever the minimum says, and the two
      // checks together demand exactly 0.
      EXPECT_GE(booty.ruby, chest.ruby.max > 0 ? chest.ruby.min : 0);
      EXPECT_LE(booty.ruby, chest.ruby.max);
      ASSERT_EQ(static_cast<int>(booty.skills.size()), chest.skill_pairs);
      std::set<int> distinct;
      for (const auto& [skill, count] : booty.skills) {
        distinct.insert(skill);
        const SkillRow* row = content.tables.Skill(skill);
        ASSERT_NE(row, nullptr);
        // The allowed count depends on the skill's tier, so the matching grade is looked up first.
        // The assertions before and after the search stop the test before a null row or an end
        // iterator is dereferenced.
        const auto grade = std::find_if(chest.grades.begin(), chest.grades.end(),
                                        [row](const ChestGrade& g) { return g.tier == row->tier; });
        ASSERT_NE(grade, chest.grades.end()) << "skill of a tier the chest does not draw";
        EXPECT_GE(count, grade->count.min);
        EXPECT_LE(count, grade->count.max);
      }
      EXPECT_EQ(distinct.size(), booty.skills.size()) << "a skill twice in one chest";
      EXPECT_EQ(booty.tank_idx, 0);
    }
  }
}

TEST(DevServerUserStateCodec, StoredStateReadsBackUnchanged) {
  UserState user;
  user.nickname = "탱크";
  user.gold = 123;
  user.tanks[2].owned = true;
  // Above the 32-bit range, so a codec that narrowed experience would not give it back.
  user.tanks[2].exp = 5000000000;
  user.tanks[2].destroyed = {{1, 2}, {7, 3}};
  user.skills[9] = {3, 4};
  user.skins = {1, 5};
  user.daily_counts["crown"] = 9;
  user.received_achievements = {101, 203};
  user.play = PendingPlay{3, 9, 17};
  user.extra_reward = Booty{1, 2, {{4, 5}}, 0};
  user.last_result = EndPlayResult{3, true, 40, false, true, false};
  const auto json = UserStateCodec::ToJson(user);
  const auto back = UserStateCodec::FromJson(json);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(UserStateCodec::ToJson(*back), json);
  // Equal JSON is not enough: a field that ToJson never writes would be missing from both sides.
  // Comparing the structures can expose it.
  EXPECT_TRUE(*back == user);
  auto damaged = json;
  // A fraction in a whole-number field must refuse the state instead of being cut to 1.
  damaged["profile"]["gold"] = 1.5;
  EXPECT_FALSE(UserStateCodec::FromJson(damaged).has_value());
  // Starts again from the good JSON so that the missing key is the only damage. An absent list
  // must not be read as an empty one.
  damaged = json;
  damaged["inventory"].erase("skins");
  EXPECT_FALSE(UserStateCodec::FromJson(damaged).has_value());
}

}  // namespace
}  // namespace devserver
