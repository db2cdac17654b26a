#pragma once

#include <cstdint>

#include "game/data/WebProtocolModel.h"

// One public skill the user holds.
class UserSkills : public WebProtocolModel {
 public:
  explicit UserSkills(const Json& object);

  int32_t skill_idx = 0;  // one-based PublicSkillType
  int32_t level = 0;
  int32_t count = 0;  // cards held
};
