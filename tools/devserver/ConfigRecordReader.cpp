/*
 * Fills configuration rows from JSON objects, with one Read overload per row type. Each overload
 * wraps the object in a JsonReader, reads the members one after another without looking at the
 * single results, and lets Finish turn the reader's state into the return value and the error
 * text. Times arrive as texts and are stored as seconds, which ReadTime takes care of. A row may
 * be partly filled when Read returns false, so it should be used only after true.
 */
#include "tools/devserver/ConfigRecordReader.h"

#include "platform/json/JsonReader.h"
#include "platform/json/JsonValue.h"
#include "tools/devserver/JsonParts.h"
#include "tools/devserver/TimeText.h"

namespace devserver {
namespace {

using platform::json::Json;
using platform::json::JsonReader;
using platform::json::JsonValue;

// Common ending of the Read overloads. The reader remembers a failure, so this one check covers
// all members read before it. On success error is left as it was.
bool Finish(const JsonReader& reader, std::string& error) {
  if (!reader.Ok()) error = reader.FirstError();
  return reader.Ok();
}

// Reads a text member and converts it with TimeText::ParseUtc. A text that does not parse is
// recorded in the reader under the same key, so that Finish reports it like other failed members.
// On failure out keeps its former value, and callers here can ignore the result.
bool ReadTime(JsonReader& reader, std::string_view key, int64_t& out) {
  std::string text;
  if (!reader.ReadString(key, text)) return false;
  const auto time = TimeText::ParseUtc(text);
  if (!time) {
    reader.Fail(key);
    return false;
  }
  out = *time;
  return true;
}

// Uses a reader of its own for the element, so a failure inside it reaches the caller only through
// the return value. The detail is appended only when its three members were read, which keeps
// half-filled entries out of the list.
bool ReadDetail(const Json& element, std::vector<SkillDetail>& details) {
  JsonReader reader(element);
  SkillDetail detail;
  reader.ReadInt("type", detail.type);
  reader.ReadDouble("begin_stat", detail.begin_stat);
  reader.ReadDouble("factor", detail.factor);
  if (reader.Ok()) details.push_back(detail);
  return reader.Ok();
}

}  // namespace

// The kind of each read has to match the field in TankRow. Note that attack_damage is an integer
// while skill_damage is a double, so a fraction is accepted only for the second.
bool ConfigRecordReader::Read(const Json& object, TankRow& row, std::string& error) {
  JsonReader reader(object);
  reader.ReadInt("tank_idx", row.tank_idx);
  reader.ReadString("name", row.name);
  reader.ReadInt("price_ruby", row.price_ruby);
  reader.ReadInt("hp", row.hp);
  reader.ReadDouble("move_speed", row.move_speed);
  reader.ReadDouble("move_speed2", row.move_speed2);
  reader.ReadInt("attack_bullet_count", row.attack_bullet_count);
  reader.ReadDouble("attack_speed", row.attack_speed);
  reader.ReadDouble("attack_reload_duration", row.attack_reload_duration);
  reader.ReadInt("attack_damage", row.attack_damage);
  reader.ReadInt("attack_angle", row.attack_angle);
  reader.ReadDouble("attack_range", row.attack_range);
  reader.ReadInt("skill_bullet_count", row.skill_bullet_count);
  reader.ReadDouble("skill_speed", row.skill_speed);
  reader.ReadDouble("skill_reload_duration", row.skill_reload_duration);
  reader.ReadDouble("skill_damage", row.skill_damage);
  reader.ReadInt("skill_angle", row.skill_angle);
  reader.ReadDouble("skill_range", row.skill_range);
  reader.ReadDouble("skill_duration", row.skill_duration);
  return Finish(reader, error);
}

bool ConfigRecordReader::Read(const Json& object, TankLevelRow& row, std::string& error) {
  JsonReader reader(object);
  reader.ReadInt("level", row.level);
  reader.ReadInt("require_exp", row.require_exp);
  return Finish(reader, error);
}

// Both prices must be present: a skin that is not sold for one of the currencies has a 0 there,
// not a missing member.
bool ConfigRecordReader::Read(const Json& object, SkinRow& row, std::string& error) {
  JsonReader reader(object);
  reader.ReadInt("skin_idx", row.skin_idx);
  reader.ReadInt("tank_idx", row.tank_idx);
  reader.ReadString("name", row.name);
  reader.ReadInt("price_gold", row.price_gold);
  reader.ReadInt("price_ruby", row.price_ruby);
  reader.ReadBool("bundle", row.bundle);
  return Finish(reader, error);
}

bool ConfigRecordReader::Read(const Json& object, SkillLevelRow& row, std::string& error) {
  JsonReader reader(object);
  reader.ReadInt("tier", row.tier);
  reader.ReadInt("level", row.level);
  reader.ReadInt("require_count", row.require_count);
  reader.ReadInt("require_gold", row.require_gold);
  return Finish(reader, error);
}

bool ConfigRecordReader::Read(const Json& object, SkillRow& row, std::string& error) {
  JsonReader reader(object);
  reader.ReadInt("skill_idx", row.skill_idx);
  reader.ReadString("name", row.name);
  reader.ReadInt("tier", row.tier);
  reader.ReadDouble("cooltime", row.cooltime);
  // The key is singular although the field is named details. ReadDetail appends to the row without
  // clearing it first, so the row should be a fresh one; otherwise old details would stay in front
  // of the new ones.
  reader.ReadObjectList("detail", [&row](const Json& element) { return ReadDetail(element, row.details); });
  return Finish(reader, error);
}

// Ruby packs and gold packs share this row, so members that do not apply to a pack must still be
// written out, such as an empty product_id for a pack bought with rubies.
bool ConfigRecordReader::Read(const Json& object, ShopRow& row, std::string& error) {
  JsonReader reader(object);
  reader.ReadInt("shop_idx", row.shop_idx);
  reader.ReadString("name", row.name);
  reader.ReadInt("reward_ruby", row.reward_ruby);
  reader.ReadInt("reward_gold", row.reward_gold);
  reader.ReadInt("bonus", row.bonus);
  reader.ReadInt("price_ruby", row.price_ruby);
  reader.ReadString("product_id", row.product_id);
  return Finish(reader, error);
}

// The daily field is not read from the object. It keeps the value it had before the call, which is
// false in a fresh row.
bool ConfigRecordReader::Read(const Json& object, AchievementRow& row, std::string& error) {
  JsonReader reader(object);
  reader.ReadInt("achievement_idx", row.achievement_idx);
  reader.ReadString("term", row.term);
  reader.ReadString("category", row.category);
  reader.ReadString("type", row.type);
  reader.ReadInt("tank_idx", row.tank_idx);
  reader.ReadInt("goal", row.goal);
  reader.ReadInt("reward_gold", row.reward_gold);
  reader.ReadInt("reward_ruby", row.reward_ruby);
  reader.ReadInt("reward_booty", row.reward_booty);
  reader.ReadInt("reward_booty_count", row.reward_booty_count);
  return Finish(reader, error);
}

bool ConfigRecordReader::Read(const Json& object, LeagueTierRow& row, std::string& error) {
  JsonReader reader(object);
  reader.ReadInt("league_idx", row.league_idx);
  reader.ReadInt("league_tier", row.league_tier);
  reader.ReadInt("min_point", row.min_point);
  reader.ReadInt("max_point", row.max_point);
  return Finish(reader, error);
}

// The defaults in SeasonPlan, such as 28 days, are no fallback for a missing member, because a
// failed read makes the whole plan fail.
bool ConfigRecordReader::Read(const Json& object, SeasonPlan& plan, std::string& error) {
  JsonReader reader(object);
  reader.ReadInt("first_season_idx", plan.first_season_idx);
  ReadTime(reader, "start_at", plan.start_at);
  reader.ReadInt("length_days", plan.length_days);
  return Finish(reader, error);
}

bool ConfigRecordReader::Read(const Json& object, RotationPlan& plan, std::string& error) {
  JsonReader reader(object);
  ReadTime(reader, "start_at", plan.start_at);
  reader.ReadInt("period_days", plan.period_days);
  const Json* rotations = nullptr;
  // The pointer is set by ReadArray and stays null until then, so it is followed only inside this
  // branch.
  if (reader.ReadArray("rotations", rotations)) {
    for (const Json& list : *rotations) {
      std::array<int, 3> rotation{};
      // Each entry has to convert into the array of three integers. The first one that does not
      // marks the whole member as failed and ends the loop, while the rotations appended before it
      // stay in the plan.
      if (!JsonParts::ReadFixed(list, rotation, JsonValue::ToInt)) {
        reader.Fail("rotations");
        break;
      }
      plan.rotations.push_back(rotation);
    }
  }
  return Finish(reader, error);
}

// The end is exclusive: ConfigReplyWriter stops listing the sale in the second end_at is reached.
bool ConfigRecordReader::Read(const Json& object, TankSaleRow& row, std::string& error) {
  JsonReader reader(object);
  reader.ReadInt("tank_idx", row.tank_idx);
  reader.ReadInt("price_gold", row.price_gold);
  ReadTime(reader, "begin_at", row.begin_at);
  ReadTime(reader, "end_at", row.end_at);
  return Finish(reader, error);
}

bool ConfigRecordReader::Read(const Json& object, RubySaleRow& row, std::string& error) {
  JsonReader reader(object);
  reader.ReadInt("ruby_idx", row.ruby_idx);
  reader.ReadDouble("rate", row.rate);
  ReadTime(reader, "begin_at", row.begin_at);
  ReadTime(reader, "end_at", row.end_at);
  return Finish(reader, error);
}

bool ConfigRecordReader::Read(const Json& object, MaintenanceWindow& window, std::string& error) {
  JsonReader reader(object);
  ReadTime(reader, "begin_at", window.begin_at);
  ReadTime(reader, "end_at", window.end_at);
  return Finish(reader, error);
}

// Both note texts are required, so a patch note without its note_en member fails.
bool ConfigRecordReader::Read(const Json& object, PatchNoteRow& row, std::string& error) {
  JsonReader reader(object);
  reader.ReadInt("pid", row.pid);
  ReadTime(reader, "target_at", row.target_at);
  reader.ReadString("note", row.note);
  reader.ReadString("note_en", row.note_en);
  return Finish(reader, error);
}

}  // namespace devserver
