#pragma once

#include <cstdint>

#include "game/data/WebProtocolModel.h"

// One row of the tank experience table.
class ConfigTankLevel : public WebProtocolModel {
 public:
  explicit ConfigTankLevel(const Json& object);

  int32_t level = 0;
  int32_t require_exp = 0;  // the total experience of that level
};
