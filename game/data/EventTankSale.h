#pragma once

#include <cstdint>

#include "game/data/WebProtocolModel.h"

// A tank sale.
class EventTankSale : public WebProtocolModel {
 public:
  explicit EventTankSale(const Json& object);

  int32_t tank_idx = 0;
  int32_t price_gold = 0;
  int64_t end_second = 0;  // seconds from now
};
