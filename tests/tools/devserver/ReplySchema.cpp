/*
 * Compares a JSON reply with a table of expected fields and names the first place where they
 * differ. Check takes a record's fields in table order and hands each value to CheckField, which
 * tests plain values itself and goes back to Check, directly or through CheckList, for nested
 * records and lists. The path grows on the way down, so a message can travel back up unchanged and
 * still say where the mismatch sits. At each level an empty string means a match, and the first
 * non-empty one ends the walk. The reply tables at the top join record descriptions from
 * ReplyRecords under the keys of whole replies.
 */
#include "tests/tools/devserver/ReplySchema.h"

#include <limits>

namespace devserver::test {
namespace {

using platform::json::Json;
using Kind = ReplySchema::Kind;
using Record = ReplySchema::Record;

using testkit::ReplyRecords;

// The table stores addresses, so the records that ReplyRecords hands out must live as long as this
// table. Both achievement lists point at the same description.
const Record kConfigReply = {{"leagues_tier", Kind::List, &ReplyRecords::ConfigLeagueTier()},
                             {"season", Kind::Record, &ReplyRecords::ConfigSeason()},
                             {"tanks", Kind::List, &ReplyRecords::ConfigTank()},
                             {"tank_levels", Kind::List, &ReplyRecords::ConfigTankLevel()},
                             {"skins", Kind::List, &ReplyRecords::ConfigTankSkin()},
                             {"skill_levels", Kind::List, &ReplyRecords::ConfigSkillLevel()},
                             {"skills", Kind::List, &ReplyRecords::ConfigSkills()},
                             {"shop", Kind::List, &ReplyRecords::ConfigShop()},
                             {"achievement_daily", Kind::List, &ReplyRecords::ConfigAchievement()},
                             {"achievement_alltime", Kind::List, &ReplyRecords::ConfigAchievement()},
                             {"tank_rotation", Kind::Record, &ReplyRecords::ConfigTankRotation()},
                             {"event_tank_sale", Kind::List, &ReplyRecords::EventTankSale()},
                             {"event_ruby_sale", Kind::List, &ReplyRecords::EventRubySale()},
                             {"maintenance", Kind::List, &ReplyRecords::ServiceMaintenance()},
                             {"patch_note", Kind::List, &ReplyRecords::ServicePatchNote()}};

// Entries of a plain kind such as Int64 name no record. CheckField dereferences field.record for
// the four record and list kinds, so an entry of one of those must supply it.
const Record kUserInfoReply = {{"user_info", Kind::Record, &ReplyRecords::UserInfo()},
                               {"user_stats", Kind::Record, &ReplyRecords::UserStats()},
                               {"user_season_stats", Kind::Record, &ReplyRecords::UserSeasonStats()},
                               {"user_booties", Kind::Record, &ReplyRecords::UserBooties()},
                               {"user_tanks_stats", Kind::List, &ReplyRecords::UserTankStats()},
                               {"user_skills", Kind::List, &ReplyRecords::UserSkills()},
                               {"user_ads", Kind::Record, &ReplyRecords::UserAds()},
                               {"user_tank_skins", Kind::List, &ReplyRecords::UserTankSkin()},
                               {"rank", Kind::Int64},
                               {"user_tutorial", Kind::Record, &ReplyRecords::UserTutorial()},
                               {"user_daily_achievement", Kind::List, &ReplyRecords::UserAchievement()},
                               {"user_alltime_achievement", Kind::List, &ReplyRecords::UserAchievement()},
                               {"reservation_reward_remain_second", Kind::Int64},
                               {"user_attend", Kind::Record, &ReplyRecords::UserAttend()},
                               {"user_package", Kind::Record, &ReplyRecords::UserPackage()}};

const Record kEndPlayReply = {{"tank_idx", Kind::Int},      {"is_tank_level_up", Kind::Bool},
                              {"tank_exp", Kind::Int},      {"is_got_crown_booty", Kind::Bool},
                              {"is_gold_rush", Kind::Bool}, {"is_exp_double", Kind::Bool}};

// Unsigned values are compared as unsigned first. 9223372036854775808 read as int64_t would turn
// negative and slip under max. That branch ignores min, so callers must pass a min of zero or less
// and a max that is not negative. A literal such as 5.0 is a float and fails.
bool IsInt(const Json& value, int64_t min, int64_t max) {
  if (value.is_number_unsigned()) return value.get<uint64_t>() <= static_cast<uint64_t>(max);
  return value.is_number_integer() && value.get<int64_t>() >= min && value.get<int64_t>() <= max;
}

// An empty list passes, since there is no element to contradict the record. Element 2 of "tanks"
// is checked under the path "tanks[2]".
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
      // A whole number written as 3 is an integer in JSON and fails here; 3.0 passes.
      return value.is_number_float() ? "" : where + ": not a float literal";
    case Kind::Bool:
      return value.is_boolean() ? "" : where + ": not a bool";
    case Kind::Text:
      return value.is_string() ? "" : where + ": not a text";
    case Kind::Date:
      // The order matters: contains must succeed before the const lookup, which may not be used
      // with an absent key. The text itself is not parsed as a date.
      return value.is_object() && value.contains("Time") && value["Time"].is_string()
                 ? ""
                 : where + ": not a date";
    case Kind::Record:
      return ReplySchema::Check(value, *field.record, where);
    case Kind::NullableRecord:
      // Null stands in for the value only. An absent key has already been refused by Check.
      return value.is_null() ? "" : ReplySchema::Check(value, *field.record, where);
    case Kind::List:
      return CheckList(value, *field.record, where);
    case Kind::NullableList:
      return value.is_null() ? "" : CheckList(value, *field.record, where);
    case Kind::IntList3:
      // Zero to three elements pass; the message for a bad element gives the list's path without
      // an index.
      if (!value.is_array() || value.size() > 3) return where + ": not a list of up to three integers";
      for (const Json& element : value) {
        if (!IsInt(element, kMin32, kMax32)) return where + ": not a list of integers";
      }
      return {};
  }
  return where + ": unknown kind";
}

}  // namespace

// Keys that the record does not list are ignored, so a reply may carry more than the table asks
// for. With an empty path the first level yields "tanks" rather than ".tanks", and a mismatch of
// the whole value is reported under "reply".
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
  return ReplyRecords::UserInfo();
}
const ReplySchema::Record& ReplySchema::UserRank() {
  return ReplyRecords::UserRank();
}
const ReplySchema::Record& ReplySchema::Booty() {
  return ReplyRecords::Booty();
}
const ReplySchema::Record& ReplySchema::EndPlayReply() {
  return kEndPlayReply;
}

}  // namespace devserver::test
