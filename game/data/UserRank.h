/*
 * Holds one ranking row built from JSON; the numbers stay 0 and the nickname empty until the
 * constructor's reads replace them.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/data/WebProtocolModel.h"

// One row of the ranking board.
class UserRank : public WebProtocolModel {
 public:
  explicit UserRank(const Json& object);

  int64_t rank = 0;
  int32_t league_idx = 0;
  int32_t league_tier = 0;
  std::string nickname;
  int32_t point = 0;
  int32_t tank_idx = 0;
  int32_t crown = 0;
};
