#pragma once

#include <optional>

#include "platform/json/Json.h"
#include "tools/devserver/UserState.h"

namespace devserver {

// The EndPlay body: thirteen members, every count a whole number of 0 or more. Kill entries of an
// unknown tank and a skill outside 1 to 10 (an old client sends 11 for none) are dropped, not refused.
struct MatchReport {
  int use_tank_idx = 0;
  IndexCounts destroy_tank_idxes;
  int destroy_streak = 0;
  int destroy_woodbox = 0;
  int destroy_wood = 0;
  int destroy_lamp = 0;
  int big_crown = 0;
  int crown = 0;
  int gold = 0;
  int duration = 0;
  int attack_damage = 0;
  int receive_damage = 0;
  int use_skill_idx = 0;  // 0: none

  static std::optional<MatchReport> Read(const platform::json::Json& body);
};

}  // namespace devserver
