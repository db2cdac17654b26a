#pragma once

#include <cstdint>

#include "game/data/WebProtocolModel.h"

// A tank (one-based TankType) and a count.
class TankIdxCount : public WebProtocolModel {
 public:
  // Both 0, no rawData; the caller sets them.
  TankIdxCount() = default;
  TankIdxCount(int32_t tankIdx, int32_t countValue) : tank_idx(tankIdx), count(countValue) {}
  explicit TankIdxCount(const Json& object);

  int32_t tank_idx = 0;
  int32_t count = 0;
};
