#pragma once

#include <cstdint>

#include "game/data/WebProtocolModel.h"

// One upgrade step of a skill grade.
class ConfigSkillLevel : public WebProtocolModel {
 public:
  explicit ConfigSkillLevel(const Json& object);

  int32_t tier = 0;  // 1 to 3 for Normal, Rare, Hero
  int32_t level = 0;
  int32_t require_count = 0;  // cards needed
  int32_t require_gold = 0;   // gold needed
};
