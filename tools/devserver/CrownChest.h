#pragma once

#include <cstdint>

namespace devserver {

// The crown-chest gauge the client draws: level n begins at a crown total of 0, 50, 150, 300, 500 for
// n = 0 to 4 and 200 n - 300 past them. Every level a match crosses gives one Crown chest.
struct CrownChest {
  static int64_t LevelStart(int64_t level);
  // The first level whose start lies above the total (1 for a total of 0).
  static int64_t Level(int64_t crowns);
};

}  // namespace devserver
