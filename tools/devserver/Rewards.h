#pragma once

#include "tools/devserver/ConfigTables.h"
#include "tools/devserver/UserState.h"

namespace devserver {

// Handing out what chests, achievements and attendance give.
struct Rewards {
  // Gold, rubies, cards (the first cards of a locked skill unlock it at level 1) and a tank.
  static void Grant(UserState& user, const ConfigTables& tables, const Booty& booty);
  // Chests of a one-based kind; other kinds are ignored.
  static void GiveChests(UserState& user, int bootyIdx, int count);
  // A tank and its default skin.
  static void GiveTank(UserState& user, const ConfigTables& tables, int tankIdx);
};

}  // namespace devserver
