/*
 * Reads a match report strictly: a wrong type or a negative count refuses the whole body, while
 * well-formed entries with an index out of range are left out. Read collects failures in one
 * JsonReader and checks it once at the end, before ReadSkill. Limits on how large a count may be
 * are applied later, by MatchRewards.
 */
#include "tools/devserver/MatchReport.h"

#include "platform/json/JsonReader.h"

namespace devserver {
namespace {

using platform::json::Json;
using platform::json::JsonReader;

constexpr int kLastBattleTank = 7;  // Hook
constexpr int kSkillCount = 10;

// Returning true for an unknown tank drops the entry without failing the list. Two entries for the
// same tank are added together.
bool ReadKill(const Json& element, IndexCounts& kills) {
  JsonReader reader(element);
  int tank = 0, count = 0;
  reader.ReadInt("tank_idx", tank);
  reader.ReadInt("count", count);
  if (!reader.Ok() || count < 0) return false;
  if (tank >= 1 && tank <= kLastBattleTank) AddClamped(kills[tank], count);
  return true;
}

bool ReadSkill(JsonReader& reader, const Json& body, int& skill) {
  const auto member = body.find("use_skill_idx");
  // An explicit null means no skill and leaves `skill` at 0.
  if (member != body.end() && member->is_null()) return true;
  const Json* object = nullptr;
  if (!reader.ReadObject("use_skill_idx", object)) return false;
  JsonReader inner(*object);
  int idx = 0, count = 0;
  inner.ReadInt("skill_idx", idx);
  inner.ReadInt("count", count);
  if (!inner.Ok()) return false;
  // A skill with a count of 0 is dropped too, so {11, 1} and {3, 0} both leave 0.
  if (idx >= 1 && idx <= kSkillCount && count > 0) skill = idx;
  return true;
}

}  // namespace

std::optional<MatchReport> MatchReport::Read(const Json& body) {
  MatchReport report;
  JsonReader reader(body);
  reader.ReadInt("use_tank_idx", report.use_tank_idx);
  reader.ReadObjectList("destroy_tank_idxes", [&report](const Json& element) {
    return ReadKill(element, report.destroy_tank_idxes);
  });
  // Runs parallel to `keys`: entry i is stored from keys[i], so add or reorder members in both
  // arrays together.
  int* const counts[] = {&report.destroy_streak, &report.destroy_woodbox, &report.destroy_wood,
                         &report.destroy_lamp,   &report.big_crown,       &report.crown,
                         &report.gold,           &report.duration,        &report.attack_damage,
                         &report.receive_damage};
  const char* const keys[] = {"destroy_streak", "destroy_woodbox", "destroy_wood", "destroy_lamp",
                              "big_crown",      "crown",           "gold",         "duration",
                              "attack_damage",  "receive_damage"};
  for (size_t i = 0; i < std::size(keys); ++i) {
    if (reader.ReadInt(keys[i], *counts[i]) && *counts[i] < 0) reader.Fail(keys[i]);
  }
  if (!reader.Ok() || !ReadSkill(reader, body, report.use_skill_idx)) return std::nullopt;
  return report;
}

}  // namespace devserver
