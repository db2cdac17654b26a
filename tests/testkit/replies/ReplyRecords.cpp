/*
 * Describes each reply record as a static list of fields, handed out by reference and built once.
 * A scalar field leaves its record pointer null; a list of records points at the list that
 * describes its elements. That pointer comes from calling the other accessor while the outer list
 * is being built, so the inner one is complete first and its address stays good until the
 * program's statics are destroyed. Nesting must stay free of cycles, because a list that reached
 * itself would re-enter its own initialization.
 */
#include "tests/testkit/replies/ReplyRecords.h"

namespace testkit {

namespace {
using Record = ReplyRecords::Record;
}  // namespace

// Each list is built on first use, so a record that nests another never meets it unbuilt.

const Record& ReplyRecords::UserInfo() {
  // The order of the rows is part of the description, so a new key goes where the client reads it,
  // not simply at the end.
  static const Record record = {{"battle_tag", Kind::Text},
                                {"nickname", Kind::Text},
                                {"nickname_ticket", Kind::Int},
                                {"ruby", Kind::Int},
                                {"gold", Kind::Int}};
  return record;
}

const Record& ReplyRecords::UserStats() {
  // The two tank lists point at one shared element record and the skill list at another. All three
  // are NullableList, where the detail list of ConfigSkills is a plain List.
  static const Record record = {{"league_idx", Kind::Int},
                                {"league_tier", Kind::Int},
                                {"rank", Kind::Int},
                                {"play_count", Kind::Int},
                                {"use_tank_idxes", Kind::NullableList, &TankIdxCount()},
                                {"destroy_tank_idxes", Kind::NullableList, &TankIdxCount()},
                                {"destroy_streak", Kind::Int},
                                {"big_crown", Kind::Int},
                                {"crown", Kind::Int},
                                {"use_skill_idxes", Kind::NullableList, &SkillIdxCount()}};
  return record;
}

const Record& ReplyRecords::UserSeasonStats() {
  // The league keys and play_count also occur in UserStats, but the lists are independent: a
  // change of kind there does not reach this one.
  static const Record record = {{"league_idx", Kind::Int},     {"league_tier", Kind::Int},
                                {"point", Kind::Int},          {"max_point", Kind::Int},
                                {"play_count", Kind::Int},     {"max_league_idx", Kind::Int},
                                {"max_league_tier", Kind::Int}};
  return record;
}

const Record& ReplyRecords::UserBooties() {
  // Five separate numbered keys rather than a list, so another slot would need its own row here.
  static const Record record = {{"booty_1", Kind::Int},
                                {"booty_2", Kind::Int},
                                {"booty_3", Kind::Int},
                                {"booty_4", Kind::Int},
                                {"booty_5", Kind::Int}};
  return record;
}

const Record& ReplyRecords::UserTankStats() {
  // The experience is Int64 while the level and ticket are Int. The nested list uses the same
  // element record as both tank lists of UserStats.
  static const Record record = {{"tank_idx", Kind::Int},
                                {"level", Kind::Int},
                                {"exp", Kind::Int64},
                                {"ticket", Kind::Int},
                                {"destroy_tank_idxes", Kind::NullableList, &TankIdxCount()}};
  return record;
}

const Record& ReplyRecords::UserSkills() {
  // Differs from SkillIdxCount by the level between the two shared keys, so neither record can
  // stand in for the other.
  static const Record record = {{"skill_idx", Kind::Int}, {"level", Kind::Int}, {"count", Kind::Int}};
  return record;
}

const Record& ReplyRecords::UserAds() {
  // The first two values are Int; the three that hold seconds are Int64, as are the other keys
  // ending in _second in these records.
  static const Record record = {{"ads_double", Kind::Int},
                                {"ads_ticket", Kind::Int},
                                {"double_ticket_reset_second", Kind::Int64},
                                {"exp_second", Kind::Int64},
                                {"coin_second", Kind::Int64}};
  return record;
}

const Record& ReplyRecords::UserTankSkin() {
  // ConfigTankSkin opens with the same pair in the same order.
  static const Record record = {{"skin_idx", Kind::Int}, {"tank_idx", Kind::Int}};
  return record;
}

const Record& ReplyRecords::UserTutorial() {
  // The outer braces make the list and the inner ones its single field, so even one value is
  // described as a record.
  static const Record record = {{"tutorial_step", Kind::Int}};
  return record;
}

const Record& ReplyRecords::UserAchievement() {
  // Progress is a number, while completion and receipt are two separate Bool flags.
  static const Record record = {{"achievement_idx", Kind::Int},
                                {"current", Kind::Int},
                                {"complete", Kind::Bool},
                                {"received", Kind::Bool}};
  return record;
}

const Record& ReplyRecords::UserAttend() {
  // A running number paired with a Bool, which must not be described as 0 or 1 under Int.
  static const Record record = {{"attend_count", Kind::Int}, {"attend_now", Kind::Bool}};
  return record;
}

const Record& ReplyRecords::UserPackage() {
  // Numbered keys as in UserBooties, but each holds a Bool instead of a number.
  static const Record record = {{"package_1", Kind::Bool}, {"package_2", Kind::Bool}};
  return record;
}

const Record& ReplyRecords::UserRank() {
  // The rank is Int64 here and Int in UserStats, so the two rows are not interchangeable although
  // the key is the same.
  static const Record record = {
      {"rank", Kind::Int64}, {"league_idx", Kind::Int}, {"league_tier", Kind::Int}, {"nickname", Kind::Text},
      {"point", Kind::Int},  {"tank_idx", Kind::Int},   {"crown", Kind::Int}};
  return record;
}

const Record& ReplyRecords::ConfigTank() {
  // Kinds differ between the attack and skill halves: attack_damage is Int but skill_damage is
  // Float. Both angles are Int, and speeds, ranges and durations are Float. Check the kind when
  // copying a row from one half to the other.
  static const Record record = {{"tank_idx", Kind::Int},
                                {"name", Kind::Text},
                                {"price_ruby", Kind::Int},
                                {"hp", Kind::Int},
                                {"move_speed", Kind::Float},
                                {"move_speed2", Kind::Float},
                                {"attack_bullet_count", Kind::Int},
                                {"attack_speed", Kind::Float},
                                {"attack_reload_duration", Kind::Float},
                                {"attack_damage", Kind::Int},
                                {"attack_angle", Kind::Int},
                                {"attack_range", Kind::Float},
                                {"skill_bullet_count", Kind::Int},
                                {"skill_speed", Kind::Float},
                                {"skill_reload_duration", Kind::Float},
                                {"skill_damage", Kind::Float},
                                {"skill_angle", Kind::Int},
                                {"skill_range", Kind::Float},
                                {"skill_duration", Kind::Float}};
  return record;
}

const Record& ReplyRecords::ConfigTankLevel() {
  // The required experience is Int, though the experience a tank has gathered is Int64 in
  // UserTankStats.
  static const Record record = {{"level", Kind::Int}, {"require_exp", Kind::Int}};
  return record;
}

const Record& ReplyRecords::ConfigTankSkin() {
  // Both prices have a row of their own, gold before ruby; ConfigTank has only the ruby price.
  static const Record record = {{"skin_idx", Kind::Int},   {"tank_idx", Kind::Int},   {"name", Kind::Text},
                                {"price_gold", Kind::Int}, {"price_ruby", Kind::Int}, {"bundle", Kind::Bool}};
  return record;
}

const Record& ReplyRecords::ConfigSkillLevel() {
  // Tier and level together tell the rows apart, since levels repeat from one tier to the next.
  static const Record record = {
      {"tier", Kind::Int}, {"level", Kind::Int}, {"require_count", Kind::Int}, {"require_gold", Kind::Int}};
  return record;
}

const Record& ReplyRecords::ConfigSkillTier() {
  // Holds the name and the highest level of a tier; the cost of each step is in ConfigSkillLevel.
  static const Record record = {{"tier", Kind::Int}, {"max_level", Kind::Int}, {"name", Kind::Text}};
  return record;
}

const Record& ReplyRecords::ConfigSkills() {
  // Nests ConfigSkillsDetail, which is defined further down; the call builds it on demand, so the
  // order of definitions does not matter.
  static const Record record = {{"skill_idx", Kind::Int},
                                {"name", Kind::Text},
                                {"tier", Kind::Int},
                                {"cooltime", Kind::Float},
                                {"detail", Kind::List, &ConfigSkillsDetail()}};
  return record;
}

const Record& ReplyRecords::ConfigSkillsDetail() {
  // Describes one element of the detail list in ConfigSkills, not a table of its own.
  static const Record record = {{"type", Kind::Int}, {"begin_stat", Kind::Float}, {"factor", Kind::Float}};
  return record;
}

const Record& ReplyRecords::ConfigShop() {
  // The product key is Text and comes last. ConfigTablesTest finds the gold packs as rows whose
  // product key is empty, so the field is not a number or a flag.
  static const Record record = {{"shop_idx", Kind::Int},    {"name", Kind::Text}, {"reward_ruby", Kind::Int},
                                {"reward_gold", Kind::Int}, {"bonus", Kind::Int}, {"price_ruby", Kind::Int},
                                {"product_id", Kind::Text}};
  return record;
}

const Record& ReplyRecords::ConfigAchievement() {
  // A booty reward takes two keys, which one and how many, while ruby and gold are plain amounts.
  static const Record record = {{"achievement_idx", Kind::Int}, {"term", Kind::Text},
                                {"category", Kind::Text},       {"type", Kind::Text},
                                {"tank_idx", Kind::Int},        {"goal", Kind::Int},
                                {"reward_ruby", Kind::Int},     {"reward_gold", Kind::Int},
                                {"reward_booty", Kind::Int},    {"reward_booty_count", Kind::Int}};
  return record;
}

const Record& ReplyRecords::ConfigLeague() {
  // Has a begin_point beside the lower and upper bounds; the tier record below has the bounds
  // only.
  static const Record record = {{"league_idx", Kind::Int},
                                {"name", Kind::Text},
                                {"begin_point", Kind::Int},
                                {"min_point", Kind::Int},
                                {"max_point", Kind::Int}};
  return record;
}

const Record& ReplyRecords::ConfigLeagueTier() {
  // League and tier form the key together: the tier number starts again in each league.
  static const Record record = {{"league_idx", Kind::Int},
                                {"league_tier", Kind::Int},
                                {"min_point", Kind::Int},
                                {"max_point", Kind::Int}};
  return record;
}

const Record& ReplyRecords::ConfigSeason() {
  // The second value is time left, not a date: ConfigTablesTest writes the reply for a moment 60
  // seconds later and gets a value 60 lower.
  static const Record record = {{"season_idx", Kind::Int}, {"end_second", Kind::Int64}};
  return record;
}

const Record& ReplyRecords::ConfigTankRotation() {
  // IntList3 holds bare integers, so it needs no element record and the pointer stays null.
  static const Record record = {{"tank_idxes", Kind::IntList3}, {"end_second", Kind::Int64}};
  return record;
}

const Record& ReplyRecords::EventRubySale() {
  // Begin and end are Date objects, unlike the tank sale below, which gives its end as Int64
  // seconds.
  static const Record record = {
      {"ruby_idx", Kind::Int}, {"rate", Kind::Float}, {"begin_at", Kind::Date}, {"end_at", Kind::Date}};
  return record;
}

const Record& ReplyRecords::EventTankSale() {
  // Only the end is given, so nothing in this record tells when the sale began.
  static const Record record = {
      {"tank_idx", Kind::Int}, {"price_gold", Kind::Int}, {"end_second", Kind::Int64}};
  return record;
}

const Record& ReplyRecords::ServiceMaintenance() {
  // Both ends are Int64 seconds, not Date objects as in EventRubySale.
  static const Record record = {{"begin_second", Kind::Int64}, {"end_second", Kind::Int64}};
  return record;
}

const Record& ReplyRecords::ServicePatchNote() {
  // The two texts are separate keys, and the time is a Date object.
  static const Record record = {
      {"pid", Kind::Int}, {"note", Kind::Text}, {"note_en", Kind::Text}, {"target_at", Kind::Date}};
  return record;
}

const Record& ReplyRecords::Booty() {
  // The skills are a nullable list of index and count pairs, whereas the tank is a single number
  // without a count.
  static const Record record = {{"gold", Kind::Int},
                                {"ruby", Kind::Int},
                                {"skills", Kind::NullableList, &SkillIdxCount()},
                                {"tank_idx", Kind::Int}};
  return record;
}

const Record& ReplyRecords::TankIdxCount() {
  // Three lists point here, two in UserStats and one in UserTankStats, so a new key changes all of
  // them.
  static const Record record = {{"tank_idx", Kind::Int}, {"count", Kind::Int}};
  return record;
}

const Record& ReplyRecords::SkillIdxCount() {
  // Shared by the skill lists of UserStats and Booty; a change here reaches both.
  static const Record record = {{"skill_idx", Kind::Int}, {"count", Kind::Int}};
  return record;
}

}  // namespace testkit
