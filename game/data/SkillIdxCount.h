#pragma once

#include <cstdint>

#include "game/data/WebProtocolModel.h"

// A public skill (one-based PublicSkillType) and a count.
class SkillIdxCount : public WebProtocolModel {
 public:
  // Both 0, no rawData; the caller sets them.
  SkillIdxCount() = default;
  explicit SkillIdxCount(const Json& object);

  int32_t skill_idx = 0;
  int32_t count = 0;
};
