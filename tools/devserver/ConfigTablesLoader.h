#pragma once

#include <optional>
#include <string>

#include "tools/devserver/ConfigTables.h"

namespace devserver {

// Reads the configuration tables from a content folder (content/server/ by default): tanks.json,
// tank_levels.json, skins.json, skills.json, skill_levels.json, shop.json, achievements.json,
// leagues.json, season.json, rotation.json, sales.json and service.json.
class ConfigTablesLoader {
 public:
  // nullopt, with error lines naming the file and key, when a file is missing or malformed or a
  // table breaks an invariant (see ConfigTablesCheck).
  static std::optional<ConfigTables> Load(const std::string& directory);
};

}  // namespace devserver
