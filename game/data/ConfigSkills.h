#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/WebProtocolModel.h"

// One public skill.
class ConfigSkills : public WebProtocolModel {
 public:
  enum class SKILL_DETAIL_TYPE : int {
    DURATION = 0,
    POWERUP = 1,
    COOLTIME = 2,
    HEALING = 3,
    HP = 4,
    DAMAGE = 5,
    RANGE = 6,
  };

  // One value of the skill: where it starts at level 1 and how much each level adds.
  class Detail : public WebProtocolModel {
   public:
    explicit Detail(const Json& object);

    SKILL_DETAIL_TYPE deatil_type = SKILL_DETAIL_TYPE::DURATION;  // from "type"
    float begin_stat = 0;
    float factor = 0;
  };

  explicit ConfigSkills(const Json& object);

  int32_t skill_idx = 0;  // one-based PublicSkillType
  std::string name;
  int32_t tier = 0;  // 1 to 3
  float cooltime = 0;
  std::vector<Detail> details;  // from "detail"; null is refused
};
