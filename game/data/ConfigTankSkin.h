#pragma once

#include <cstdint>
#include <string>

#include "game/data/WebProtocolModel.h"

// One skin on sale.
class ConfigTankSkin : public WebProtocolModel {
 public:
  explicit ConfigTankSkin(const Json& object);

  int32_t skin_idx = 0;  // the server's skin number
  int32_t tank_idx = 0;  // one-based
  std::string name;
  int32_t price_gold = 0;
  int32_t price_ruby = 0;
  bool bundle = false;
};
