/*
 * Converts a UserState to its stored JSON document and back. ToJson groups the fields into the
 * sections profile, stats, season, inventory and progress, with the pending play, last report,
 * last result and extra reward beside them. FromJson reads the same sections in turn into a fresh
 * state, and a failure recorded in its reader turns the whole result into nullopt, so a partly
 * read user is not handed out. The keys are written out separately on both sides, so a field
 * added, renamed or moved has to change in both.
 */
#include "tools/devserver/UserStateCodec.h"

#include "platform/json/JsonReader.h"
#include "platform/json/JsonValue.h"
#include "tools/devserver/JsonParts.h"

namespace devserver {
namespace {

using platform::json::Json;
using platform::json::JsonReader;
using platform::json::JsonValue;

// Writes the map as a list of pairs, {3: 7} becoming [[3, 7]], which keeps the numbers as JSON
// integers; object keys would have to be text.
Json CountsJson(const IndexCounts& counts) {
  Json list = Json::array();
  for (const auto& [idx, count] : counts) list.push_back(Json{idx, count});
  return list;
}

// Accepts an array of exactly two integers. When the second one is bad, first may already have
// been written, so callers must not use the outputs after false.
bool ReadPair(const Json& element, int& first, int& second) {
  return element.is_array() && element.size() == 2 && JsonValue::ToInt(element[0], first) &&
         JsonValue::ToInt(element[1], second);
}

// Stops at the first malformed pair and fails the reader under the list's own key; pairs before it
// are already in the map. If a number occurs twice, the later count wins.
void ReadCounts(JsonReader& reader, const char* key, IndexCounts& counts) {
  const Json* list = nullptr;
  if (!reader.ReadArray(key, list)) return;
  for (const Json& element : *list) {
    int idx = 0, count = 0;
    if (!ReadPair(element, idx, count)) return reader.Fail(key);
    counts[idx] = count;
  }
}

Json BootyJson(const Booty& booty) {
  Json skills = Json::array();
  // Pairs in a list and not a map, so the order of the skills and any repeated skill number
  // survive storage.
  for (const auto& [skill, count] : booty.skills) skills.push_back(Json{skill, count});
  return Json{{"gold", booty.gold}, {"ruby", booty.ruby}, {"skills", skills}, {"tank_idx", booty.tank_idx}};
}

// Appends to the skills without clearing them, so the caller has to pass an empty Booty.
bool ReadBooty(const Json& object, Booty& booty) {
  JsonReader reader(object);
  reader.ReadInt("gold", booty.gold);
  reader.ReadInt("ruby", booty.ruby);
  const Json* skills = nullptr;
  if (reader.ReadArray("skills", skills)) {
    for (const Json& element : *skills) {
      int skill = 0, count = 0;
      // Returns at once without marking this local reader; the caller turns false into a failure
      // of its own reader.
      if (!ReadPair(element, skill, count)) return false;
      booty.skills.emplace_back(skill, count);
    }
  }
  reader.ReadInt("tank_idx", booty.tank_idx);
  // Covers the reads above together: they are not checked one by one, and a failure in any of them
  // shows here.
  return reader.Ok();
}

Json ResultJson(const EndPlayResult& result) {
  return Json{{"tank_idx", result.tank_idx},         {"is_tank_level_up", result.is_tank_level_up},
              {"tank_exp", result.tank_exp},         {"is_got_crown_booty", result.is_got_crown_booty},
              {"is_gold_rush", result.is_gold_rush}, {"is_exp_double", result.is_exp_double}};
}

// Reads into a caller's value that may be half filled on false; ReadPending therefore passes a
// local one and copies it only on success.
bool ReadResult(const Json& object, EndPlayResult& result) {
  JsonReader reader(object);
  reader.ReadInt("tank_idx", result.tank_idx);
  reader.ReadBool("is_tank_level_up", result.is_tank_level_up);
  reader.ReadInt("tank_exp", result.tank_exp);
  reader.ReadBool("is_got_crown_booty", result.is_got_crown_booty);
  reader.ReadBool("is_gold_rush", result.is_gold_rush);
  reader.ReadBool("is_exp_double", result.is_exp_double);
  return reader.Ok();
}

// The member under `key` when it is an object, nullptr for JSON null; fails the reader otherwise.
const Json* NullableObject(JsonReader& reader, const Json& document, const char* key) {
  const auto member = document.find(key);
  // Null is how ToJson writes an empty optional, so it has to be told apart before ReadObject asks
  // for an object. Since nullptr is also returned after a failure, the reader's state, not the
  // pointer, tells the two cases apart.
  if (member != document.end() && member->is_null()) return nullptr;
  const Json* object = nullptr;
  reader.ReadObject(key, object);
  return object;
}

// Tanks, skills and chests are stored by position without their number, so the array order is part
// of the stored format: the first tank entry is tank 1.
Json InventoryJson(const UserState& state) {
  Json tanks = Json::array();
  for (const UserTank& tank : state.tanks) {
    tanks.push_back(Json{{"owned", tank.owned},
                         {"ticket", tank.ticket},
                         {"exp", tank.exp},
                         {"destroyed", CountsJson(tank.destroyed)}});
  }
  Json skills = Json::array();
  // Level first, then cards, the order in which readSkill takes the pair apart; [2, 15] is level 2
  // with 15 cards.
  for (const UserSkill& skill : state.skills) skills.push_back(Json{skill.level, skill.count});
  // The standard containers convert directly: the array and the sets become lists, and
  // daily_counts, having text keys, becomes an object.
  return Json{{"booties", state.booties},
              {"tanks", tanks},
              {"skills", skills},
              {"skins", state.skins},
              {"daily_counts", state.daily_counts},
              {"received_achievements", state.received_achievements}};
}

}  // namespace

// Stores raw values only: experience without the tank level, and end times in epoch seconds
// without the remaining time, both of which UserInfoWriter derives when it replies.
Json UserStateCodec::ToJson(const UserState& s) {
  Json document = Json::object();
  document["profile"] = Json{{"nickname", s.nickname},
                             {"battle_tag", s.battle_tag},
                             {"nickname_ticket", s.nickname_ticket},
                             {"ruby", s.ruby},
                             {"gold", s.gold},
                             {"created_at", s.created_at}};
  document["stats"] = Json{{"best_league_idx", s.best_league_idx},
                           {"best_league_tier", s.best_league_tier},
                           {"play_count", s.play_count},
                           {"use_tank_idxes", CountsJson(s.use_tank_idxes)},
                           {"destroy_tank_idxes", CountsJson(s.destroy_tank_idxes)},
                           {"use_skill_idxes", CountsJson(s.use_skill_idxes)},
                           {"destroy_streak", s.destroy_streak},
                           {"big_crown", s.big_crown},
                           {"crown", s.crown},
                           {"destroy_woodbox", s.destroy_woodbox},
                           {"destroy_wood", s.destroy_wood},
                           {"destroy_lamp", s.destroy_lamp},
                           {"nickname_changes", s.nickname_changes},
                           {"skill_upgrades", s.skill_upgrades},
                           {"platform_links", s.platform_links},
                           {"opened_booties", s.opened_booties}};
  // This "play_count" is the season's; the one in "stats" is the all-time count. Only the section
  // keeps the two apart.
  document["season"] = Json{{"season_idx", s.season_idx},         {"point", s.point},
                            {"max_point", s.max_point},           {"play_count", s.season_play_count},
                            {"max_league_idx", s.max_league_idx}, {"max_league_tier", s.max_league_tier}};
  document["inventory"] = InventoryJson(s);
  document["progress"] = Json{{"tutorial_step", s.tutorial_step},
                              {"tutorial_chest", s.tutorial_chest},
                              {"ads_day", s.ads_day},
                              {"ads_double", s.ads_double},
                              {"ads_ticket", s.ads_ticket},
                              {"exp_until", s.exp_until},
                              {"coin_until", s.coin_until},
                              {"daily_day", s.daily_day},
                              {"attend_count", s.attend_count},
                              {"attend_day", s.attend_day},
                              {"attend_now", s.attend_now},
                              {"attend_seen", s.attend_seen},
                              {"package_1", s.package_1},
                              {"package_2", s.package_2},
                              {"reservation_received", s.reservation_received}};
  // An empty optional is written as an explicit null instead of being left out, because
  // NullableObject treats a missing member as a failure.
  document["play"] = s.play ? Json{{"tank_idx", s.play->tank_idx},
                                   {"skin_idx", s.play->skin_idx},
                                   {"begun_at", s.play->begun_at}}
                            : Json(nullptr);
  // Stored as a JSON string holding the report's text, not as a nested object, so the text comes
  // back unchanged for comparison.
  document["last_report"] = s.last_report;
  document["last_result"] = s.last_result ? ResultJson(*s.last_result) : Json(nullptr);
  document["extra_reward"] = s.extra_reward ? BootyJson(*s.extra_reward) : Json(nullptr);
  return document;
}

namespace {

// Element reader for ReadFixed, with the same bool result as JsonValue::ToInt and ReadPair, which
// fill the other lists.
bool ReadTank(const Json& object, UserTank& tank) {
  JsonReader reader(object);
  reader.ReadBool("owned", tank.owned);
  reader.ReadInt("ticket", tank.ticket);
  reader.ReadInt64("exp", tank.exp);
  ReadCounts(reader, "destroyed", tank.destroyed);
  return reader.Ok();
}

// Takes whatever achievement types the object holds, without checking them against a list; a value
// that is not an int rejects the whole object.
bool ReadDailyCounts(const Json& object, std::map<std::string, int>& counts) {
  if (!object.is_object()) return false;
  for (const auto& [type, value] : object.items()) {
    int count = 0;
    if (!JsonValue::ToInt(value, count)) return false;
    counts[type] = count;
  }
  return true;
}

// Each member has two ways to fail: the reader not finding the list, or an element not converting,
// which is reported here under the member's key. Reading goes on after a failure, as FromJson
// decides at the end.
void ReadInventory(JsonReader& in, UserState& s) {
  const Json* list = nullptr;
  // The order of the two conditions matters: list may be dereferenced only once ReadArray has
  // returned true. The same pointer is reused for the lists that follow.
  if (in.ReadArray("booties", list) && !JsonParts::ReadFixed(*list, s.booties, JsonValue::ToInt))
    in.Fail("booties");
  if (in.ReadArray("tanks", list) && !JsonParts::ReadFixed(*list, s.tanks, ReadTank)) in.Fail("tanks");
  // Adapts ReadPair to the element-and-target form that ReadFixed calls.
  const auto readSkill = [](const Json& element, UserSkill& skill) {
    return ReadPair(element, skill.level, skill.count);
  };
  if (in.ReadArray("skills", list) && !JsonParts::ReadFixed(*list, s.skills, readSkill)) in.Fail("skills");
  // The sets have no fixed length and so go through ReadEach, while the arrays above, whose size
  // is part of their type, use ReadFixed.
  if (in.ReadArray("skins", list) && !JsonParts::ReadEach(*list, s.skins, JsonValue::ToInt)) in.Fail("skins");
  const Json* counts = nullptr;
  if (in.ReadObject("daily_counts", counts) && !ReadDailyCounts(*counts, s.daily_counts))
    in.Fail("daily_counts");
  if (in.ReadArray("received_achievements", list) &&
      !JsonParts::ReadEach(*list, s.received_achievements, JsonValue::ToInt)) {
    in.Fail("received_achievements");
  }
}

// Each section gets a reader of its own, named in, so equal keys in different sections do not
// collide; the outer reader only locates the section.
void ReadProfileAndStats(JsonReader& reader, UserState& s) {
  JsonParts::ReadSection(reader, "profile", [&s](JsonReader& in) {
    in.ReadString("nickname", s.nickname);
    in.ReadString("battle_tag", s.battle_tag);
    in.ReadInt("nickname_ticket", s.nickname_ticket);
    in.ReadInt("ruby", s.ruby);
    in.ReadInt("gold", s.gold);
    in.ReadInt64("created_at", s.created_at);
  });
  JsonParts::ReadSection(reader, "stats", [&s](JsonReader& in) {
    in.ReadInt("best_league_idx", s.best_league_idx);
    in.ReadInt("best_league_tier", s.best_league_tier);
    in.ReadInt("play_count", s.play_count);
    ReadCounts(in, "use_tank_idxes", s.use_tank_idxes);
    ReadCounts(in, "destroy_tank_idxes", s.destroy_tank_idxes);
    ReadCounts(in, "use_skill_idxes", s.use_skill_idxes);
    in.ReadInt("destroy_streak", s.destroy_streak);
    in.ReadInt("big_crown", s.big_crown);
    in.ReadInt("crown", s.crown);
    in.ReadInt("destroy_woodbox", s.destroy_woodbox);
    in.ReadInt("destroy_wood", s.destroy_wood);
    in.ReadInt("destroy_lamp", s.destroy_lamp);
    in.ReadInt("nickname_changes", s.nickname_changes);
    in.ReadInt("skill_upgrades", s.skill_upgrades);
    in.ReadInt("platform_links", s.platform_links);
    in.ReadInt("opened_booties", s.opened_booties);
  });
  JsonParts::ReadSection(reader, "season", [&s](JsonReader& in) {
    in.ReadInt("season_idx", s.season_idx);
    in.ReadInt("point", s.point);
    in.ReadInt("max_point", s.max_point);
    // Goes to season_play_count, although the key is the same as that of the all-time count in
    // "stats".
    in.ReadInt("play_count", s.season_play_count);
    in.ReadInt("max_league_idx", s.max_league_idx);
    in.ReadInt("max_league_tier", s.max_league_tier);
  });
}

// The day numbers and end times need ReadInt64, matching their 64-bit fields; the counters are
// plain ints.
void ReadProgress(JsonReader& reader, UserState& s) {
  JsonParts::ReadSection(reader, "progress", [&s](JsonReader& in) {
    in.ReadInt("tutorial_step", s.tutorial_step);
    in.ReadBool("tutorial_chest", s.tutorial_chest);
    in.ReadInt64("ads_day", s.ads_day);
    in.ReadInt("ads_double", s.ads_double);
    in.ReadInt("ads_ticket", s.ads_ticket);
    in.ReadInt64("exp_until", s.exp_until);
    in.ReadInt64("coin_until", s.coin_until);
    in.ReadInt64("daily_day", s.daily_day);
    in.ReadInt("attend_count", s.attend_count);
    in.ReadInt64("attend_day", s.attend_day);
    in.ReadBool("attend_now", s.attend_now);
    in.ReadBool("attend_seen", s.attend_seen);
    in.ReadBool("package_1", s.package_1);
    in.ReadBool("package_2", s.package_2);
    in.ReadBool("reservation_received", s.reservation_received);
  });
}

// Reads the members that lie beside the sections. Each optional is filled from a local value after
// that value has been read completely, so it is either empty or whole. The first bad object ends
// the function, leaving the later members unread.
void ReadPending(JsonReader& reader, const Json& document, UserState& s) {
  // A null leaves s.play empty, which means that no match is pending; that is a valid document and
  // not a failure.
  if (const Json* play = NullableObject(reader, document, "play")) {
    JsonReader in(*play);
    PendingPlay pending;
    in.ReadInt("tank_idx", pending.tank_idx);
    in.ReadInt("skin_idx", pending.skin_idx);
    in.ReadInt64("begun_at", pending.begun_at);
    // The nested reader keeps its own failure state, so the failure has to be passed on to the
    // outer reader, the one FromJson checks.
    if (!in.Ok()) return reader.Fail("play");
    s.play = pending;
  }
  // Unlike its neighbours this is never null: a user without a report has an empty string here.
  reader.ReadString("last_report", s.last_report);
  if (const Json* result = NullableObject(reader, document, "last_result")) {
    EndPlayResult value;
    if (!ReadResult(*result, value)) return reader.Fail("last_result");
    s.last_result = value;
  }
  if (const Json* extra = NullableObject(reader, document, "extra_reward")) {
    Booty booty;
    if (!ReadBooty(*extra, booty)) return reader.Fail("extra_reward");
    s.extra_reward = booty;
  }
}

}  // namespace

// Starts from the default state and returns it only if the reader is still without failure at the
// end. The caller gets a complete user or nullopt, with no hint here about which member failed.
std::optional<UserState> UserStateCodec::FromJson(const Json& document) {
  UserState state;
  JsonReader reader(document);
  ReadProfileAndStats(reader, state);
  JsonParts::ReadSection(reader, "inventory", [&state](JsonReader& in) { ReadInventory(in, state); });
  ReadProgress(reader, state);
  // Skipped once a section has failed, since the state will be dropped anyway.
  if (reader.Ok()) ReadPending(reader, document, state);
  // Checked again because ReadPending reports its failures through this reader and returns
  // nothing.
  if (!reader.Ok()) return std::nullopt;
  return state;
}

}  // namespace devserver
