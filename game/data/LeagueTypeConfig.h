#pragma once

#include <vector>

#include "game/data/intPair.h"
#include "game/types/LeagueType.h"

// The point ranges of one league's five tiers.
class LeagueTypeConfig {
 public:
  explicit LeagueTypeConfig(LeagueType leagueType)
      : _leagueType(leagueType), _leaguePointList(5, intPair(0, 0)) {}

  LeagueType _leagueType;
  std::vector<intPair> _leaguePointList;  // per tier: _x minimum, _y maximum points
};
