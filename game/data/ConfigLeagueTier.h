/*
 * Record of one tier, identified by league_idx and league_tier together, with its point bounds.
 */
#pragma once

#include <cstdint>

#include "game/data/WebProtocolModel.h"

// One league tier.
class ConfigLeagueTier : public WebProtocolModel {
 public:
  explicit ConfigLeagueTier(const Json& object);

  int32_t league_idx = 0;   // 1 to 6
  int32_t league_tier = 0;  // 1 to 5
  int32_t min_point = 0;
  int32_t max_point = 0;
};
