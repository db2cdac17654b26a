/*
 * Builds one ServerRules value from two JSON files in the content folder, or returns nothing when
 * a file cannot be read, is malformed or breaks a rule. The section helpers read field after field
 * without testing each one, because failures collect in the JsonReader and Load looks at Ok() once
 * at the end. List elements get a reader of their own and report failure by returning false.
 * ServerRulesCheck runs last, on the complete value, since it compares sections with each other
 * and with the tables.
 */
#include "tools/devserver/ServerRulesLoader.h"

#include "platform/json/JsonReader.h"
#include "platform/json/JsonValue.h"
#include "tools/devserver/ContentFile.h"
#include "tools/devserver/JsonParts.h"
#include "tools/devserver/ServerLog.h"
#include "tools/devserver/ServerRulesCheck.h"

namespace devserver {
namespace {

using platform::json::Json;
using platform::json::JsonReader;
using platform::json::JsonValue;

// Reads an object with min and max and accepts it when 0 <= min <= max. A problem inside is marked
// on the outer reader under the range's own key. The return value reflects the whole outer reader,
// so it can be false because of an earlier field; ReadChest ignores it and tests Ok() itself.
bool ReadRange(JsonReader& reader, const char* key, CountRange& range) {
  const Json* object = nullptr;
  if (!reader.ReadObject(key, object)) return false;
  JsonReader inner(*object);
  inner.ReadInt("min", range.min);
  inner.ReadInt("max", range.max);
  if (!inner.Ok() || range.min < 0 || range.max < range.min) reader.Fail(key);
  return reader.Ok();
}

// Appends the grade only after all its fields pass, so the list never receives a half-read one.
bool ReadGrade(const Json& element, std::vector<ChestGrade>& grades) {
  JsonReader reader(element);
  ChestGrade grade;
  reader.ReadInt("tier", grade.tier);
  reader.ReadInt("weight", grade.weight);
  reader.ReadInt("min", grade.count.min);
  reader.ReadInt("max", grade.count.max);
  // Each grade needs a tier from 1 to 3, a positive weight and a count of at least 1. For example,
  // min 3 with max 2 is refused.
  const bool ok = reader.Ok() && grade.tier >= 1 && grade.tier <= 3 && grade.weight > 0 &&
                  grade.count.min >= 1 && grade.count.max >= grade.count.min;
  if (ok) grades.push_back(grade);
  return ok;
}

// Checks only that the fields are present and well formed. Whether the chest number, the skill
// pairs and extra_chance make sense is decided later by CheckChest, which needs the tables.
bool ReadChest(const Json& element, std::vector<ChestRule>& chests) {
  JsonReader reader(element);
  ChestRule chest;
  reader.ReadInt("booty_idx", chest.booty_idx);
  reader.ReadString("name", chest.name);
  ReadRange(reader, "gold", chest.gold);
  ReadRange(reader, "ruby", chest.ruby);
  reader.ReadInt("skill_pairs", chest.skill_pairs);
  reader.ReadDouble("extra_chance", chest.extra_chance);
  // The chest is captured by reference, so the grades land in the local rule before it is copied
  // into the list.
  reader.ReadObjectList("grades", [&chest](const Json& grade) { return ReadGrade(grade, chest.grades); });
  if (!reader.Ok()) return false;
  chests.push_back(chest);
  return true;
}

// Accepts amounts of 0 or more and a booty_idx from 0 to 5, so 0 passes here although chest rules
// are numbered from 1. On failure the reward may be partly filled, and the caller must drop it.
bool ReadReward(const Json& element, RewardRule& reward) {
  JsonReader reader(element);
  reader.ReadInt("gold", reward.gold);
  reader.ReadInt("ruby", reward.ruby);
  reader.ReadInt("booty_idx", reward.booty_idx);
  return reader.Ok() && reward.gold >= 0 && reward.ruby >= 0 && reward.booty_idx >= 0 &&
         reward.booty_idx <= 5;
}

// Returns nothing: problems stay in the reader, and Load must test it before using the rules.
void ReadAccountAndTutorial(JsonReader& reader, ServerRules& rules) {
  JsonParts::ReadSection(reader, "new_account", [&rules](JsonReader& in) {
    NewAccountRule& rule = rules.newAccount;
    in.ReadInt("gold", rule.gold);
    in.ReadInt("ruby", rule.ruby);
    in.ReadInt("nickname_ticket", rule.nickname_ticket);
    in.ReadString("nickname_prefix", rule.nickname_prefix);
    const Json* tanks = nullptr;
    // The elements are read only when the array was found, so the pointer is set by then. One
    // element that is not an integer fails the whole list.
    if (in.ReadArray("tanks", tanks) && !JsonParts::ReadEach(*tanks, rule.tanks, JsonValue::ToInt))
      in.Fail("tanks");
  });
  JsonParts::ReadSection(reader, "tutorial", [&rules](JsonReader& in) {
    TutorialRule& rule = rules.tutorial;
    in.ReadInt("done_step", rule.done_step);
    // The nested chest object is flattened into the chest_ fields of the same tutorial rule.
    JsonParts::ReadSection(in, "chest", [&rule](JsonReader& chest) {
      chest.ReadInt("booty_idx", rule.chest_booty_idx);
      chest.ReadInt("gold", rule.chest_gold);
      chest.ReadInt("ruby", rule.chest_ruby);
      chest.ReadInt("skill_idx", rule.chest_skill_idx);
      chest.ReadInt("count", rule.chest_skill_count);
    });
  });
  JsonParts::ReadSection(reader, "nickname", [&rules](JsonReader& in) {
    NicknameRule& rule = rules.nickname;
    in.ReadInt("min_length", rule.min_length);
    in.ReadInt("max_length", rule.max_length);
    in.ReadInt("change_cost_ruby", rule.change_cost_ruby);
    in.ReadString("banned_characters", rule.banned_characters);
    const Json* words = nullptr;
    if (in.ReadArray("banned_words", words) &&
        !JsonParts::ReadEach(*words, rule.banned_words, JsonValue::ToString))
      in.Fail("banned_words");
  });
}

// Copies the numbers without judging them. CheckNumbers later refuses negative limits and a
// min_point_delta above max_point_delta, while a negative min_point_delta is allowed.
void ReadPlay(JsonReader& reader, ServerRules& rules) {
  JsonParts::ReadSection(reader, "play", [&rules](JsonReader& in) {
    PlayRule& rule = rules.play;
    in.ReadInt("base_exp", rule.base_exp);
    in.ReadInt("exp_per_crown", rule.exp_per_crown);
    in.ReadInt("exp_per_kill", rule.exp_per_kill);
    in.ReadInt("exp_per_minute", rule.exp_per_minute);
    in.ReadInt("max_exp", rule.max_exp);
    in.ReadInt("max_gold", rule.max_gold);
    in.ReadInt("max_crown", rule.max_crown);
    in.ReadInt("max_big_crown", rule.max_big_crown);
    in.ReadInt("max_kills", rule.max_kills);
    in.ReadInt("max_duration", rule.max_duration);
    in.ReadInt("point_base", rule.point_base);
    in.ReadInt("point_per_kill", rule.point_per_kill);
    in.ReadInt("crowns_per_point", rule.crowns_per_point);
    in.ReadInt("min_point_delta", rule.min_point_delta);
    in.ReadInt("max_point_delta", rule.max_point_delta);
  });
}

// Most of these sections fill fields that sit directly in ServerRules, with no rule struct of
// their own, so a key and its field can differ in name: double_bonus_second fills
// doubleBonusSeconds.
void ReadEconomy(JsonReader& reader, ServerRules& rules) {
  JsonParts::ReadSection(reader, "ads", [&rules](JsonReader& in) {
    in.ReadInt("double_bonus_second", rules.doubleBonusSeconds);
    in.ReadInt("double_bonus_per_day", rules.doubleBonusPerDay);
    in.ReadInt("ads_ticket_per_day", rules.adsTicketsPerDay);
  });
  JsonParts::ReadSection(reader, "ticket", [&rules](JsonReader& in) {
    in.ReadInt("refill_count", rules.ticketRefillCount);
    in.ReadInt("refill_cost_ruby", rules.ticketRefillCostRuby);
  });
  // A day is added only when its reward is valid. The number of days is not tested here;
  // CheckNumbers requires exactly five.
  reader.ReadObjectList("attendance", [&rules](const Json& day) {
    RewardRule reward;
    if (!ReadReward(day, reward)) return false;
    rules.attendance.push_back(reward);
    return true;
  });
  JsonParts::ReadSection(reader, "reservation", [&rules](JsonReader& in) {
    in.ReadInt("window_days", rules.reservationWindowDays);
    in.ReadInt("gold", rules.reservation.gold);
    in.ReadInt("ruby", rules.reservation.ruby);
  });
  JsonParts::ReadSection(reader, "packages", [&rules](JsonReader& in) {
    in.ReadInt("starter_shop_idx", rules.starterPackShopIdx);
    in.ReadInt("veteran_shop_idx", rules.veteranPackShopIdx);
  });
  JsonParts::ReadSection(reader, "season", [&rules](JsonReader& in) {
    in.ReadInt("keep_point_percent", rules.seasonKeepPointPercent);
  });
}

}  // namespace

std::optional<ServerRules> ServerRulesLoader::Load(const std::string& directory, const ConfigTables& tables) {
  const auto rulesFile = ContentFile::ReadObject(directory, "rules.json");
  const auto chestsFile = ContentFile::ReadObject(directory, "chests.json");
  if (!rulesFile || !chestsFile) return std::nullopt;
  ServerRules rules;
  JsonReader reader(*rulesFile);
  ReadAccountAndTutorial(reader, rules);
  ReadPlay(reader, rules);
  ReadEconomy(reader, rules);
  // A malformed rules.json ends the load before chests.json is parsed, so mistakes in the chest
  // list show up only once this file reads cleanly.
  if (!reader.Ok()) {
    ServerLog::Error("rules.json: missing or malformed " + reader.FirstError());
    return std::nullopt;
  }
  // A separate reader keeps the errors of the two files apart, so each log line names the right
  // file.
  JsonReader chests(*chestsFile);
  chests.ReadObjectList("chests", [&rules](const Json& chest) { return ReadChest(chest, rules.chests); });
  if (!chests.Ok()) {
    ServerLog::Error("chests.json: missing or malformed " + chests.FirstError());
    return std::nullopt;
  }
  // No log line is needed here, because Check has already logged what failed.
  if (!ServerRulesCheck::Check(rules, tables)) return std::nullopt;
  return rules;
}

}  // namespace devserver
