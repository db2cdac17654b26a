#pragma once

#include <cstdint>

#include "tools/devserver/ConfigTables.h"
#include "tools/devserver/ServerRules.h"
#include "tools/devserver/UserState.h"

namespace devserver {

// Brings a loaded user up to date before any operation: a new day refills the ad tickets and clears
// the daily counters and daily rewards received; a new season keeps a share of the points and starts
// the season's counts again.
struct DailyReset {
  static void Apply(UserState& user, int64_t now, const ConfigTables& tables, const ServerRules& rules);
};

}  // namespace devserver
