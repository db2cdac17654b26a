#pragma once

#include <array>
#include <cstdint>

#include "game/data/WebProtocolModel.h"

// The tanks of the current rotation.
class ConfigTankRotation : public WebProtocolModel {
 public:
  explicit ConfigTankRotation(const Json& object);

  // One-based tank numbers; fewer than three elements leave the rest 0, a fourth fails the record.
  std::array<int32_t, 3> tank_idxes{0, 0, 0};
  int64_t end_second = 0;
};
