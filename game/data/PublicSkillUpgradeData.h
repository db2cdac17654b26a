#pragma once

#include <vector>

#include "game/data/intPair.h"

// The upgrade prices of one skill grade: entry L holds the cards (_x) and gold (_y) that take a skill
// from level L to L + 1; entry 0 is (0, 0).
class PublicSkillUpgradeData {
 public:
  std::vector<intPair> _requiredData;
};
