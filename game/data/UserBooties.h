#pragma once

#include <cstdint>
#include <vector>

#include "game/data/WebProtocolModel.h"

// Chests held, by ChestType Normal, Rare, Hero, Legend, Crown.
class UserBooties : public WebProtocolModel {
 public:
  explicit UserBooties(const Json& object);

  std::vector<int32_t> booties;  // from "booty_1" to "booty_5", in that order
};
