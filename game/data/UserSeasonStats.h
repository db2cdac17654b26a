#pragma once

#include <cstdint>

#include "game/data/WebProtocolModel.h"

// The user's current season.
class UserSeasonStats : public WebProtocolModel {
 public:
  explicit UserSeasonStats(const Json& object);

  int32_t league_idx = 0;  // one-based
  int32_t league_tier = 0;
  int32_t point = 0;  // league points
  int32_t max_point = 0;
  int32_t play_count = 0;      // matches this season
  int32_t max_league_idx = 0;  // best league, one-based
  int32_t max_league_tier = 0;
};
