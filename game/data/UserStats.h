#pragma once

#include <cstdint>
#include <vector>

#include "game/data/SkillIdxCount.h"
#include "game/data/TankIdxCount.h"
#include "game/data/WebProtocolModel.h"

// The user's all-time statistics.
class UserStats : public WebProtocolModel {
 public:
  explicit UserStats(const Json& object);

  int32_t league_idx = 0;  // one-based; 0 or less means none
  int32_t league_tier = 0;
  int32_t rank = 0;
  int32_t play_count = 0;
  std::vector<TankIdxCount> use_tank_idxes;      // matches per tank
  std::vector<TankIdxCount> destroy_tank_idxes;  // enemies destroyed per destroyed tank type
  int32_t destroy_streak = 0;                    // best kill chain
  int32_t big_crown = 0;
  int32_t crown = 0;
  std::vector<SkillIdxCount> use_skill_idxes;  // uses per public skill
};
