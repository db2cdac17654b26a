#pragma once

#include <cstdint>

#include "game/data/WebProtocolModel.h"

// One owned skin.
class UserTankSkin : public WebProtocolModel {
 public:
  explicit UserTankSkin(const Json& object);

  int32_t skin_idx = 0;  // the server's skin number
  int32_t tank_idx = 0;  // one-based
};
