/*
 * Record of one skill grade: its number, level cap and name.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/data/WebProtocolModel.h"

// One skill grade.
class ConfigSkillTier : public WebProtocolModel {
 public:
  explicit ConfigSkillTier(const Json& object);

  int32_t tier = 0;
  int32_t max_level = 0;
  std::string name;
};
