#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "game/data/WebProtocolModel.h"

// The content of an opened chest.
class Booty : public WebProtocolModel {
 public:
  explicit Booty(const Json& object);

  int32_t gold = 0;
  int32_t ruby = 0;
  // (one-based skill_idx, card count) in the server's order; empty when the server sends null.
  std::vector<std::pair<int32_t, int32_t>> skills;
  int32_t tank_idx = 0;  // above 0 when a tank is included
};
