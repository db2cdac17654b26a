#pragma once

#include <cstdint>
#include <vector>

#include "game/data/TankIdxCount.h"
#include "game/data/WebProtocolModel.h"

// One owned tank.
class UserTankStats : public WebProtocolModel {
 public:
  explicit UserTankStats(const Json& object);

  int32_t tank_idx = 0;  // one-based
  int32_t level = 0;
  int64_t exp = 0;                               // total experience
  int32_t ticket = 0;                            // fuel tickets
  std::vector<TankIdxCount> destroy_tank_idxes;  // enemies destroyed with this tank
};
