#include "tests/tools/devserver/ReplySchema.h"

#include <limits>

namespace devserver::test {
namespace {

using platform::json::Json;
using Kind = ReplySchema::Kind;
using Record = ReplySchema::Record;

const Record kTankIdxCount = {{"tank_idx", Kind::Int}, {"count", Kind::Int}};
const Record kSkillIdxCount = {{"skill_idx", Kind::Int}, {"count", Kind::Int}};

const Record kConfigTank = {{"tank_idx", Kind::Int},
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
const Record kConfigTankLevel = {{"level", Kind::Int}, {"require_exp", Kind::Int}};
const Record kConfigTankSkin = {{"skin_idx", Kind::Int},   {"tank_idx", Kind::Int},   {"name", Kind::Text},
                                {"price_gold", Kind::Int}, {"price_ruby", Kind::Int}, {"bundle", Kind::Bool}};
const Record kConfigSkillLevel = {
    {"tier", Kind::Int}, {"level", Kind::Int}, {"require_count", Kind::Int}, {"require_gold", Kind::Int}};
const Record kSkillDetail = {{"type", Kind::Int}, {"begin_stat", Kind::Float}, {"factor", Kind::Float}};
const Record kConfigSkills = {{"skill_idx", Kind::Int},
                              {"name", Kind::Text},
                              {"tier", Kind::Int},
                              {"cooltime", Kind::Float},
                              {"detail", Kind::List, &kSkillDetail}};
const Record kConfigShop = {{"shop_idx", Kind::Int},    {"name", Kind::Text}, {"reward_ruby", Kind::Int},
                            {"reward_gold", Kind::Int}, {"bonus", Kind::Int}, {"price_ruby", Kind::Int},
                            {"product_id", Kind::Text}};
const Record kConfigAchievement = {{"achievement_idx", Kind::Int}, {"term", Kind::Text},
                                   {"category", Kind::Text},       {"type", Kind::Text},
                                   {"tank_idx", Kind::Int},        {"goal", Kind::Int},
                                   {"reward_gold", Kind::Int},     {"reward_ruby", Kind::Int},
                                   {"reward_booty", Kind::Int},    {"reward_booty_count", Kind::Int}};
const Record kConfigLeagueTier = {{"league_idx", Kind::Int},
                                  {"league_tier", Kind::Int},
                                  {"min_point", Kind::Int},
                                  {"max_point", Kind::Int}};
const Record kConfigSeason = {{"season_idx", Kind::Int}, {"end_second", Kind::Int64}};
const Record kConfigTankRotation = {{"tank_idxes", Kind::IntList3}, {"end_second", Kind::Int64}};
const Record kEventTankSale = {
    {"tank_idx", Kind::Int}, {"price_gold", Kind::Int}, {"end_second", Kind::Int64}};
const Record kEventRubySale = {
    {"ruby_idx", Kind::Int}, {"rate", Kind::Float}, {"begin_at", Kind::Time}, {"end_at", Kind::Time}};
const Record kServiceMaintenance = {{"begin_second", Kind::Int64}, {"end_second", Kind::Int64}};
const Record kServicePatchNote = {
    {"pid", Kind::Int}, {"note", Kind::Text}, {"note_en", Kind::Text}, {"target_at", Kind::Time}};

const Record kConfigReply = {{"leagues_tier", Kind::List, &kConfigLeagueTier},
                             {"season", Kind::Record, &kConfigSeason},
                             {"tanks", Kind::List, &kConfigTank},
                             {"tank_levels", Kind::List, &kConfigTankLevel},
                             {"skins", Kind::List, &kConfigTankSkin},
                             {"skill_levels", Kind::List, &kConfigSkillLevel},
                             {"skills", Kind::List, &kConfigSkills},
                             {"shop", Kind::List, &kConfigShop},
                             {"achievement_daily", Kind::List, &kConfigAchievement},
                             {"achievement_alltime", Kind::List, &kConfigAchievement},
                             {"tank_rotation", Kind::Record, &kConfigTankRotation},
                             {"event_tank_sale", Kind::List, &kEventTankSale},
                             {"event_ruby_sale", Kind::List, &kEventRubySale},
                             {"maintenance", Kind::List, &kServiceMaintenance},
                             {"patch_note", Kind::List, &kServicePatchNote}};

const Record kUserInfo = {{"battle_tag", Kind::Text},
                          {"nickname", Kind::Text},
                          {"nickname_ticket", Kind::Int},
                          {"ruby", Kind::Int},
                          {"gold", Kind::Int}};
const Record kUserStats = {{"league_idx", Kind::Int},
                           {"league_tier", Kind::Int},
                           {"rank", Kind::Int},
                           {"play_count", Kind::Int},
                           {"use_tank_idxes", Kind::NullableList, &kTankIdxCount},
                           {"destroy_tank_idxes", Kind::NullableList, &kTankIdxCount},
                           {"destroy_streak", Kind::Int},
                           {"big_crown", Kind::Int},
                           {"crown", Kind::Int},
                           {"use_skill_idxes", Kind::NullableList, &kSkillIdxCount}};
const Record kUserSeasonStats = {{"league_idx", Kind::Int},     {"league_tier", Kind::Int},
                                 {"point", Kind::Int},          {"max_point", Kind::Int},
                                 {"play_count", Kind::Int},     {"max_league_idx", Kind::Int},
                                 {"max_league_tier", Kind::Int}};
const Record kUserBooties = {{"booty_1", Kind::Int},
                             {"booty_2", Kind::Int},
                             {"booty_3", Kind::Int},
                             {"booty_4", Kind::Int},
                             {"booty_5", Kind::Int}};
const Record kUserTankStats = {{"tank_idx", Kind::Int},
                               {"level", Kind::Int},
                               {"exp", Kind::Int64},
                               {"ticket", Kind::Int},
                               {"destroy_tank_idxes", Kind::NullableList, &kTankIdxCount}};
const Record kUserSkills = {{"skill_idx", Kind::Int}, {"level", Kind::Int}, {"count", Kind::Int}};
const Record kUserAds = {{"ads_double", Kind::Int},
                         {"ads_ticket", Kind::Int},
                         {"double_ticket_reset_second", Kind::Int64},
                         {"exp_second", Kind::Int64},
                         {"coin_second", Kind::Int64}};
const Record kUserTankSkin = {{"skin_idx", Kind::Int}, {"tank_idx", Kind::Int}};
const Record kUserTutorial = {{"tutorial_step", Kind::Int}};
const Record kUserAchievement = {{"achievement_idx", Kind::Int},
                                 {"current", Kind::Int},
                                 {"complete", Kind::Bool},
                                 {"received", Kind::Bool}};
const Record kUserAttend = {{"attend_count", Kind::Int}, {"attend_now", Kind::Bool}};
const Record kUserPackage = {{"package_1", Kind::Bool}, {"package_2", Kind::Bool}};

const Record kUserInfoReply = {{"user_info", Kind::Record, &kUserInfo},
                               {"user_stats", Kind::Record, &kUserStats},
                               {"user_season_stats", Kind::Record, &kUserSeasonStats},
                               {"user_booties", Kind::Record, &kUserBooties},
                               {"user_tanks_stats", Kind::List, &kUserTankStats},
                               {"user_skills", Kind::List, &kUserSkills},
                               {"user_ads", Kind::Record, &kUserAds},
                               {"user_tank_skins", Kind::List, &kUserTankSkin},
                               {"rank", Kind::Int64},
                               {"user_tutorial", Kind::Record, &kUserTutorial},
                               {"user_daily_achievement", Kind::List, &kUserAchievement},
                               {"user_alltime_achievement", Kind::List, &kUserAchievement},
                               {"reservation_reward_remain_second", Kind::Int64},
                               {"user_attend", Kind::Record, &kUserAttend},
                               {"user_package", Kind::Record, &kUserPackage}};

const Record kUserRank = {{"rank", Kind::Int64},    {"league_idx", Kind::Int}, {"league_tier", Kind::Int},
                          {"nickname", Kind::Text}, {"point", Kind::Int},      {"tank_idx", Kind::Int},
                          {"crown", Kind::Int}};
const Record kBooty = {{"gold", Kind::Int},
                       {"ruby", Kind::Int},
                       {"skills", Kind::NullableList, &kSkillIdxCount},
                       {"tank_idx", Kind::Int}};
const Record kEndPlayReply = {{"tank_idx", Kind::Int},      {"is_tank_level_up", Kind::Bool},
                              {"tank_exp", Kind::Int},      {"is_got_crown_booty", Kind::Bool},
                              {"is_gold_rush", Kind::Bool}, {"is_exp_double", Kind::Bool}};

bool IsInt(const Json& value, int64_t min, int64_t max) {
  if (value.is_number_unsigned()) return value.get<uint64_t>() <= static_cast<uint64_t>(max);
  return value.is_number_integer() && value.get<int64_t>() >= min && value.get<int64_t>() <= max;
}

std::string CheckList(const Json& value, const Record& record, const std::string& where) {
  if (!value.is_array()) return where + ": not a list";
  for (size_t i = 0; i < value.size(); ++i) {
    const std::string problem = ReplySchema::Check(value[i], record, where + "[" + std::to_string(i) + "]");
    if (!problem.empty()) return problem;
  }
  return {};
}

std::string CheckField(const Json& value, const ReplySchema::Field& field, const std::string& where) {
  constexpr int64_t kMin32 = std::numeric_limits<int32_t>::min(),
                    kMax32 = std::numeric_limits<int32_t>::max();
  switch (field.kind) {
    case Kind::Int:
      return IsInt(value, kMin32, kMax32) ? "" : where + ": not a 32-bit integer literal";
    case Kind::Int64:
      return IsInt(value, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max())
                 ? ""
                 : where + ": not an integer literal";
    case Kind::Float:
      return value.is_number_float() ? "" : where + ": not a float literal";
    case Kind::Bool:
      return value.is_boolean() ? "" : where + ": not a bool";
    case Kind::Text:
      return value.is_string() ? "" : where + ": not a text";
    case Kind::Time:
      return value.is_object() && value.contains("Time") && value["Time"].is_string()
                 ? ""
                 : where + ": not a date";
    case Kind::Record:
      return ReplySchema::Check(value, *field.record, where);
    case Kind::NullableRecord:
      return value.is_null() ? "" : ReplySchema::Check(value, *field.record, where);
    case Kind::List:
      return CheckList(value, *field.record, where);
    case Kind::NullableList:
      return value.is_null() ? "" : CheckList(value, *field.record, where);
    case Kind::IntList3:
      if (!value.is_array() || value.size() > 3) return where + ": not a list of up to three integers";
      for (const Json& element : value) {
        if (!IsInt(element, kMin32, kMax32)) return where + ": not a list of integers";
      }
      return {};
  }
  return where + ": unknown kind";
}

}  // namespace

std::string ReplySchema::Check(const Json& object, const Record& record, const std::string& where) {
  if (!object.is_object()) return (where.empty() ? "reply" : where) + ": not an object";
  for (const Field& field : record) {
    const std::string at = where.empty() ? field.key : where + "." + field.key;
    if (!object.contains(field.key)) return at + ": missing";
    const std::string problem = CheckField(object[field.key], field, at);
    if (!problem.empty()) return problem;
  }
  return {};
}

const ReplySchema::Record& ReplySchema::ConfigReply() {
  return kConfigReply;
}
const ReplySchema::Record& ReplySchema::UserInfoReply() {
  return kUserInfoReply;
}
const ReplySchema::Record& ReplySchema::UserInfo() {
  return kUserInfo;
}
const ReplySchema::Record& ReplySchema::UserRank() {
  return kUserRank;
}
const ReplySchema::Record& ReplySchema::Booty() {
  return kBooty;
}
const ReplySchema::Record& ReplySchema::EndPlayReply() {
  return kEndPlayReply;
}

}  // namespace devserver::test
