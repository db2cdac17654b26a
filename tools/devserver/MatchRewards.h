#pragma once

#include <cstdint>

#include "tools/devserver/ConfigTables.h"
#include "tools/devserver/MatchReport.h"
#include "tools/devserver/ServerRules.h"
#include "tools/devserver/UserState.h"

namespace devserver {

// What a reported match gives, with every reported count capped by the play rules (the report is the
// client's word): statistics, experience for the tank played (doubled by the experience bonus) with a
// Normal chest per level gained, gold, a Crown chest per crown-gauge level crossed, league points from
// kills and crowns, and today's achievement counters.
struct MatchRewards {
  static EndPlayResult Apply(UserState& user, const MatchReport& report, int tankIdx,
                             const ConfigTables& tables, const ServerRules& rules, int64_t now);
  // Experience of a match before any bonus.
  static int Experience(const MatchReport& report, const PlayRule& rule);
  // League points won (or lost) in a match.
  static int PointDelta(const MatchReport& report, const PlayRule& rule);
};

}  // namespace devserver
