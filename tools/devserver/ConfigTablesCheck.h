#pragma once

#include "tools/devserver/ConfigTables.h"

namespace devserver {

// The invariants of the configuration tables that the client's setters and this server's rules rely
// on: seven tanks, ten skills, thirty league tiers, eleven rising level totals, ascending skill levels
// per tier, unique numbers and product keys, rotation tanks 1 to 6, time windows that end after they
// begin. Every problem is logged; the tables are usable only when all hold.
struct ConfigTablesCheck {
  static bool Check(const ConfigTables& tables);
};

}  // namespace devserver
