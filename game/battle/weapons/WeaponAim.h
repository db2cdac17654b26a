#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

class PropHealthController;
class TankController;

// The aim step the primary weapons share: of what the attack area collected, the tank nearest to
// the shooter wins, and a prop only when no tank was collected. Distances are measured between
// positions (tank to tank, tank to prop).
class WeaponAim {
 public:
  static TankController* NearestTank(const std::vector<engine::Handle<TankController>>& tanks,
                                     const engine::Vector3& from);
  static PropHealthController* NearestProp(const std::vector<engine::Handle<PropHealthController>>& props,
                                           const engine::Vector3& from);
};
