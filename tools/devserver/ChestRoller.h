#pragma once

#include <optional>

#include "tools/devserver/ConfigTables.h"
#include "tools/devserver/Random.h"
#include "tools/devserver/ServerRules.h"
#include "tools/devserver/UserState.h"

namespace devserver {

// Draws what a chest holds: gold and rubies in the rule's ranges and its skill pairs, each a different
// skill of a tier drawn by weight, with a card count in that tier's range.
struct ChestRoller {
  static Booty Roll(const ChestRule& chest, const ConfigTables& tables, Random& random);
  // The extra reward offered for an ad: one more skill pair, or none (by the rule's chance).
  static std::optional<Booty> RollExtra(const ChestRule& chest, const ConfigTables& tables, Random& random);
  // The fixed chest of the tutorial.
  static Booty Tutorial(const TutorialRule& tutorial);
};

}  // namespace devserver
