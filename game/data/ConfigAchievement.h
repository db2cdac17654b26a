#pragma once

#include <cstdint>
#include <string>

#include "game/data/WebProtocolModel.h"

// One achievement; the daily and the all-time lists share the form.
class ConfigAchievement : public WebProtocolModel {
 public:
  explicit ConfigAchievement(const Json& object);

  int32_t achievement_idx = 0;  // unique over both lists
  std::string term;
  std::string category;  // "daily", "common", "play", "battle" or another word
  std::string type;      // the achievement's kind
  int32_t tank_idx = 0;
  int32_t goal = 0;          // progress needed
  int32_t reward_gold = 0;   // 0 for none
  int32_t reward_ruby = 0;   // 0 for none
  int32_t reward_booty = 0;  // one-based ChestType
  int32_t reward_booty_count = 0;
};
