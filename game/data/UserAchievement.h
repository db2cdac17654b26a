#pragma once

#include <cstdint>

#include "game/data/WebProtocolModel.h"

// Progress of one achievement.
class UserAchievement : public WebProtocolModel {
 public:
  explicit UserAchievement(const Json& object);

  int32_t achievement_idx = 0;
  int32_t current = 0;    // progress
  bool complete = false;  // goal reached
  bool received = false;  // reward claimed
};
