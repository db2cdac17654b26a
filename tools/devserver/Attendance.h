#pragma once

#include <cstdint>

#include "tools/devserver/ConfigTables.h"
#include "tools/devserver/ServerRules.h"
#include "tools/devserver/UserState.h"

namespace devserver {

// Daily attendance, counted when the user state is loaded: the first load of a day counts the next day
// of the five-day cycle and gives its reward. "attend_now" then stays true until the user state has
// been reported once after the day's first match result, so the result screen shows the claim form
// once a day.
struct Attendance {
  static void Count(UserState& user, int64_t now, const ConfigTables& tables, const ServerRules& rules);
  // After the user state was written to a reply.
  static void Reported(UserState& user);
  // After a match result.
  static void MatchReported(UserState& user);
};

}  // namespace devserver
