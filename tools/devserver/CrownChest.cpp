/*
 * Converts between crown totals and chest levels, by table up to level 4 and by formula from there
 * on.
 */
#include "tools/devserver/CrownChest.h"

namespace devserver {

int64_t CrownChest::LevelStart(int64_t level) {
  static constexpr int64_t kStarts[] = {0, 50, 150, 300, 500};
  if (level >= 0 && level < 5) return kStarts[level];
  return 200 * level - 300;
}

int64_t CrownChest::Level(int64_t crowns) {
  if (crowns < 0) return 0;
  for (int64_t level = 0; level < 5; ++level) {
    if (crowns < LevelStart(level)) return level;
  }
  // 500 gives 800 / 200 + 1 = 5, which starts at 700.
  return (crowns + 300) / 200 + 1;
}

}  // namespace devserver
