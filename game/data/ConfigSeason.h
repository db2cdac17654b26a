#pragma once

#include <cstdint>

#include "game/data/WebProtocolModel.h"

// The current season.
class ConfigSeason : public WebProtocolModel {
 public:
  explicit ConfigSeason(const Json& object);

  int32_t season_idx = 0;
  int64_t end_second = 0;  // seconds from now until the season ends
};
