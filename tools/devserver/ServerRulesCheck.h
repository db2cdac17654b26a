#pragma once

#include "tools/devserver/ConfigTables.h"
#include "tools/devserver/ServerRules.h"

namespace devserver {

// What the rules must hold for the client's screens to work: five chest kinds of three items each,
// drawn from tiers that have enough skills; a tutorial chest that makes its skill upgradable; five
// attendance days; package shops that exist. Every problem is logged.
struct ServerRulesCheck {
  static bool Check(const ServerRules& rules, const ConfigTables& tables);
};

}  // namespace devserver
