#pragma once

#include "game/types/TankType.h"

namespace testkit::match {

// The configuration a signed-in client would hold, filled in the current world: tank statistics
// for the seven kinds (kHp hit points each) and the public-skill table.
class MatchConfig {
 public:
  static constexpr float kHp = 1000.0f;
  static constexpr float kDamage = 100.0f;
  static constexpr int kBullets = 3;
  static constexpr float kMoveSpeed = 5.0f;

  static void FillConfiguration();
};

}  // namespace testkit::match
