#pragma once

#include <optional>
#include <string>

#include "tools/devserver/ConfigTables.h"
#include "tools/devserver/ServerRules.h"

namespace devserver {

// Reads rules.json and chests.json from the content folder and checks them against the tables
// (chest tiers that have skills, a tutorial chest that makes its skill upgradable, package shops).
class ServerRulesLoader {
 public:
  static std::optional<ServerRules> Load(const std::string& directory, const ConfigTables& tables);
};

}  // namespace devserver
