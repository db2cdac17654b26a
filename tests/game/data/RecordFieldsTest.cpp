// Records copy each key into its own field, and the lists, pairs and arrays of the records behave as
// the server's replies need.
#include <gtest/gtest.h>

#include "game/data/Booty.h"
#include "game/data/ConfigAchievement.h"
#include "game/data/ConfigSkills.h"
#include "game/data/ConfigTank.h"
#include "game/data/ConfigTankRotation.h"
#include "game/data/EventRubySale.h"
#include "game/data/ServicePatchNote.h"
#include "game/data/UserAds.h"
#include "game/data/UserBooties.h"
#include "game/data/UserRank.h"
#include "game/data/UserStats.h"
#include "game/data/UserTankStats.h"
#include "platform/json/JsonText.h"

namespace {

using platform::json::Json;

// value() throws when the text does not parse, so a mistyped literal stops the case instead of
// yielding an odd record.
Json Parse(const char* text) {
  return platform::json::JsonText::Parse(text).value();
}

// The top-level numbers all differ, so a key copied into the wrong field shows up. One list is
// null and two are filled, which covers both forms in a single object.
const char* kUserStats = R"({"league_idx":2,"league_tier":3,"rank":4,"play_count":5,
    "use_tank_idxes":null,"destroy_tank_idxes":[{"tank_idx":2,"count":3}],"destroy_streak":7,
    "big_crown":8,"crown":9,"use_skill_idxes":[{"skill_idx":3,"count":10},{"skill_idx":1,"count":11}]})";

TEST(RecordFieldsTest, UserStatsListsAllowNullButNotAbsence) {
  const UserStats stats(Parse(kUserStats));
  ASSERT_TRUE(stats.IsValid()) << stats.ParseError();
  EXPECT_EQ(stats.league_idx, 2);
  EXPECT_EQ(stats.league_tier, 3);
  EXPECT_EQ(stats.rank, 4);
  EXPECT_EQ(stats.play_count, 5);
  // A null list is accepted and reads as an empty one; the erase further down shows that leaving
  // the key out is an error.
  EXPECT_TRUE(stats.use_tank_idxes.empty());
  ASSERT_EQ(stats.destroy_tank_idxes.size(), 1u);
  EXPECT_EQ(stats.destroy_tank_idxes[0].tank_idx, 2);
  EXPECT_EQ(stats.destroy_tank_idxes[0].count, 3);
  // Each list element keeps its own part of the JSON as rawData, while the enclosing record keeps
  // the whole object.
  EXPECT_EQ(stats.destroy_tank_idxes[0].rawData, Parse(R"({"tank_idx":2,"count":3})"));
  EXPECT_EQ(stats.destroy_streak, 7);
  EXPECT_EQ(stats.big_crown, 8);
  EXPECT_EQ(stats.crown, 9);
  ASSERT_EQ(stats.use_skill_idxes.size(), 2u);
  EXPECT_EQ(stats.use_skill_idxes[1].skill_idx, 1);
  EXPECT_EQ(stats.use_skill_idxes[1].count, 11);
  EXPECT_EQ(stats.rawData, Parse(kUserStats));

  Json withoutList = Parse(kUserStats);
  withoutList.erase("use_tank_idxes");
  EXPECT_FALSE(UserStats(withoutList).IsValid());
}

// The error path is built from the outside in: the list key, the zero-based index of the element,
// then the key missing inside it. Only the second element is damaged here, hence index 1, and the
// failure of that one element makes the whole record invalid.
TEST(RecordFieldsTest, BadElementFailsTheEnclosingRecordAtItsPath) {
  Json object = Parse(kUserStats);
  object["use_skill_idxes"][1].erase("count");
  const UserStats stats(object);
  EXPECT_FALSE(stats.IsValid());
  EXPECT_EQ(stats.ParseError(), "use_skill_idxes[1].count");
}

// Built from values or by default, a record is valid although it has no rawData, so an empty
// rawData must not be read as a failed parse.
TEST(RecordFieldsTest, RecordsBuiltInCodeHaveNoRawData) {
  const TankIdxCount pair(4, 2);
  EXPECT_EQ(pair.tank_idx, 4);
  EXPECT_EQ(pair.count, 2);
  EXPECT_FALSE(pair.rawData.has_value());
  EXPECT_TRUE(pair.IsValid());
  const SkillIdxCount skill;
  EXPECT_EQ(skill.skill_idx, 0);
  EXPECT_EQ(skill.count, 0);
  EXPECT_FALSE(skill.rawData.has_value());
}

// A short list fills the slots from the front and leaves the rest at 0, so [1,4] becomes {1, 4,
// 0}. A long one is refused, not cut: the fourth element has no slot, and the error names its
// index, 3.
TEST(RecordFieldsTest, TankRotationFillsUpToThreeSlots) {
  const ConfigTankRotation two(Parse(R"({"tank_idxes":[1,4],"end_second":5})"));
  ASSERT_TRUE(two.IsValid());
  EXPECT_EQ(two.tank_idxes, (std::array<int32_t, 3>{1, 4, 0}));
  EXPECT_EQ(two.end_second, 5);
  const ConfigTankRotation four(Parse(R"({"tank_idxes":[1,2,3,4],"end_second":5})"));
  EXPECT_FALSE(four.IsValid());
  EXPECT_EQ(four.ParseError(), "tank_idxes[3]");
}

// Unlike the lists in UserStats, this one may be empty but not null.
TEST(RecordFieldsTest, SkillDetailsMustBeAList) {
  const ConfigSkills empty(Parse(R"({"skill_idx":1,"name":"a","tier":2,"cooltime":5,"detail":[]})"));
  ASSERT_TRUE(empty.IsValid());
  EXPECT_TRUE(empty.details.empty());
  EXPECT_FALSE(
      ConfigSkills(Parse(R"({"skill_idx":1,"name":"a","tier":2,"cooltime":5,"detail":null})")).IsValid());

  const ConfigSkills skill(Parse(
      R"({"skill_idx":7,"name":"Stealth","tier":3,"cooltime":12.5,"detail":[{"type":0,"begin_stat":4,"factor":0.5},
          {"type":6,"begin_stat":3,"factor":1}]})"));
  ASSERT_TRUE(skill.IsValid());
  EXPECT_EQ(skill.skill_idx, 7);
  EXPECT_EQ(skill.name, "Stealth");
  EXPECT_EQ(skill.tier, 3);
  EXPECT_FLOAT_EQ(skill.cooltime, 12.5f);
  ASSERT_EQ(skill.details.size(), 2u);
  // The number in "type" is the enumerator's value, so 0 gives DURATION here and 6 gives RANGE
  // below; reordering the enum would change what the server's numbers select.
  EXPECT_EQ(skill.details[0].deatil_type, ConfigSkills::SKILL_DETAIL_TYPE::DURATION);
  EXPECT_FLOAT_EQ(skill.details[0].factor, 0.5f);
  EXPECT_EQ(skill.details[1].deatil_type, ConfigSkills::SKILL_DETAIL_TYPE::RANGE);
  // The literals 3 and 1 in the second detail have no decimal point, yet float fields take them.
  EXPECT_FLOAT_EQ(skill.details[1].begin_stat, 3.0f);
}

TEST(RecordFieldsTest, BootySkillsArePairsAndNullIsEmpty) {
  const Booty booty(
      Parse(R"({"gold":100,"ruby":2,"skills":[{"skill_idx":3,"count":2},{"skill_idx":9,"count":1}],
                             "tank_idx":4})"));
  ASSERT_TRUE(booty.IsValid());
  EXPECT_EQ(booty.gold, 100);
  EXPECT_EQ(booty.ruby, 2);
  // Each pair holds skill_idx first and count second, in the order of the JSON list.
  EXPECT_EQ(booty.skills, (std::vector<std::pair<int32_t, int32_t>>{{3, 2}, {9, 1}}));
  EXPECT_EQ(booty.tank_idx, 4);

  const Booty none(Parse(R"({"gold":0,"ruby":0,"skills":null,"tank_idx":6})"));
  ASSERT_TRUE(none.IsValid());
  EXPECT_TRUE(none.skills.empty());
  EXPECT_EQ(none.tank_idx, 6);
  // A skill without its count fails the whole booty instead of being skipped or counted as 0.
  EXPECT_FALSE(Booty(Parse(R"({"gold":0,"ruby":0,"skills":[{"skill_idx":3}],"tank_idx":0})")).IsValid());
}

// The keys are written backwards to show that position follows the key's number and not the text:
// booty_1 lands at index 0 and booty_5, with the value 4, at index 4.
TEST(RecordFieldsTest, BootiesKeepKeyOrder) {
  const UserBooties booties(Parse(R"({"booty_5":4,"booty_4":0,"booty_3":2,"booty_2":0,"booty_1":1})"));
  ASSERT_TRUE(booties.IsValid());
  EXPECT_EQ(booties.booties, (std::vector<int32_t>{1, 0, 2, 0, 4}));
}

TEST(RecordFieldsTest, NumbersKeepTheirKinds) {
  // Integer literals stay exact through the parse; a whole float is no integer.
  const UserTankStats tank(Parse(R"({"tank_idx":3,"level":12,"exp":9007199254740993,"ticket":-1,
                                    "destroy_tank_idxes":null})"));
  ASSERT_TRUE(tank.IsValid());
  // This is 2^53 + 1, the first whole number a double cannot hold; a detour through double would
  // give 9007199254740992.
  EXPECT_EQ(tank.exp, 9007199254740993);
  EXPECT_EQ(tank.ticket, -1);
  // The other members are good, so only the 5.0 in tank_idx can make this record fail.
  EXPECT_FALSE(
      UserTankStats(Parse(R"({"tank_idx":5.0,"level":1,"exp":0,"ticket":0,"destroy_tank_idxes":[]})"))
          .IsValid());

  const UserAds ads(Parse(R"({"ads_double":1,"ads_ticket":2,"double_ticket_reset_second":-30,
                             "exp_second":4294967296,"coin_second":0})"));
  ASSERT_TRUE(ads.IsValid());
  // Negative seconds are kept as sent, neither refused nor clamped to 0.
  EXPECT_EQ(ads.double_ticket_reset_second, -30);
  // 2^32 would become 0 if it were cut to 32 bits.
  EXPECT_EQ(ads.exp_second, 4294967296);

  const UserRank rank(Parse(R"({"rank":5000000000,"league_idx":6,"league_tier":5,"nickname":"n","point":1,
                               "tank_idx":3,"crown":77})"));
  ASSERT_TRUE(rank.IsValid());
  // Cut to 32 bits, this rank would read as 705032704.
  EXPECT_EQ(rank.rank, 5000000000);
  EXPECT_EQ(rank.crown, 77);
}

// Neighbouring members have different numbers, so a swap between two similar keys, such as
// move_speed and move_speed2, fails here.
TEST(RecordFieldsTest, TankValuesLandInTheirFields) {
  const ConfigTank tank(Parse(
      R"({"tank_idx":2,"name":"Mammoth","price_ruby":300,"hp":1500,"move_speed":4,"move_speed2":2.5,
          "attack_bullet_count":6,"attack_speed":1.25,"attack_reload_duration":2.75,"attack_damage":90,
          "attack_angle":40,"attack_range":7.5,"skill_bullet_count":2,"skill_speed":11,
          "skill_reload_duration":13,"skill_damage":250.5,"skill_angle":60,"skill_range":9.5,"skill_duration":3.5})"));
  ASSERT_TRUE(tank.IsValid());
  EXPECT_EQ(tank.tank_idx, 2);
  EXPECT_EQ(tank.name, "Mammoth");
  EXPECT_EQ(tank.price_ruby, 300);
  EXPECT_EQ(tank.hp, 1500);
  EXPECT_FLOAT_EQ(tank.move_speed, 4.0f);
  EXPECT_FLOAT_EQ(tank.move_speed2, 2.5f);
  EXPECT_EQ(tank.attack_bullet_count, 6);
  EXPECT_FLOAT_EQ(tank.attack_speed, 1.25f);
  EXPECT_FLOAT_EQ(tank.attack_reload_duration, 2.75f);
  EXPECT_EQ(tank.attack_damage, 90);
  EXPECT_EQ(tank.attack_angle, 40);
  EXPECT_FLOAT_EQ(tank.attack_range, 7.5f);
  EXPECT_EQ(tank.skill_bullet_count, 2);
  EXPECT_FLOAT_EQ(tank.skill_speed, 11.0f);
  EXPECT_FLOAT_EQ(tank.skill_reload_duration, 13.0f);
  // Skill damage keeps its fraction, whereas attack_damage is a whole number.
  EXPECT_FLOAT_EQ(tank.skill_damage, 250.5f);
  EXPECT_EQ(tank.skill_angle, 60);
  EXPECT_FLOAT_EQ(tank.skill_range, 9.5f);
  EXPECT_FLOAT_EQ(tank.skill_duration, 3.5f);
}

// The four reward values differ from one another, so exchanging any two of those keys would be
// noticed.
TEST(RecordFieldsTest, AchievementRewardsLandInTheirFields) {
  const ConfigAchievement record(Parse(
      R"({"achievement_idx":1201,"term":"t","category":"play","type":"kill","tank_idx":3,"goal":50,
          "reward_gold":10,"reward_ruby":20,"reward_booty":2,"reward_booty_count":3})"));
  ASSERT_TRUE(record.IsValid());
  EXPECT_EQ(record.achievement_idx, 1201);
  EXPECT_EQ(record.term, "t");
  EXPECT_EQ(record.category, "play");
  EXPECT_EQ(record.type, "kill");
  EXPECT_EQ(record.tank_idx, 3);
  EXPECT_EQ(record.goal, 50);
  EXPECT_EQ(record.reward_gold, 10);
  EXPECT_EQ(record.reward_ruby, 20);
  EXPECT_EQ(record.reward_booty, 2);
  EXPECT_EQ(record.reward_booty_count, 3);
}

TEST(RecordFieldsTest, DatesReadTheTimeMemberWhateverTheDeviceLanguage) {
  // The invariant forms parse, so a sale or patch note never blocks sign-in.
  const EventRubySale sale(
      Parse(R"({"ruby_idx":1,"rate":1.5,"begin_at":{"Time":"2024-05-01T10:30:00","Ticks":1},
                                    "end_at":{"Time":"05/08/2024 23:59:59"}})"));
  ASSERT_TRUE(sale.IsValid()) << sale.ParseError();
  EXPECT_EQ(sale.begin_at, DateTime::FromParts(2024, 5, 1, 10, 30));
  // The slash form puts the month first: 05/08 is 8 May, not 5 August. Extra members beside Time,
  // such as Ticks in the first date, are ignored.
  EXPECT_EQ(sale.end_at, DateTime::FromParts(2024, 5, 8, 23, 59, 59));

  const ServicePatchNote note(
      Parse(R"({"pid":4,"target_at":{"Time":"2024-13-01"},"note":"a","note_en":"b"})"));
  EXPECT_FALSE(note.IsValid());
  // There is no month 13, and the path goes down to the Time member instead of stopping at
  // target_at.
  EXPECT_EQ(note.ParseError(), "target_at.Time");
  // In the JSON text note_en follows the date, so the reading order is the record's own. A failed
  // record keeps what it had read by then, which is why IsValid() has to be asked before its
  // fields are used.
  EXPECT_EQ(note.note_en, "b");  // read before the date
}

}  // namespace
