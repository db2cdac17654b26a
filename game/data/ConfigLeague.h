/*
 * Record of one league: its number, name and points, zero or empty until read.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/data/WebProtocolModel.h"

// One league.
class ConfigLeague : public WebProtocolModel {
 public:
  explicit ConfigLeague(const Json& object);

  int32_t league_idx = 0;
  std::string name;
  int32_t begin_point = 0;
  int32_t min_point = 0;
  int32_t max_point = 0;
};
