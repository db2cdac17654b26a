#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "game/battle/weapons/TankWeaponController.h"

class PropHealthController;
class TankController;
class TankModelController;

// The aim step the primary weapons share: of what the attack area collected, the tank nearest to
// the shooter wins, and a prop only when no tank was collected. Distances are measured between
// positions (tank to tank, tank to prop).
class WeaponAim {
 public:
  static TankController* NearestTank(const std::vector<engine::Handle<TankController>>& tanks,
                                     const engine::Vector3& from);
  static PropHealthController* NearestProp(const std::vector<engine::Handle<PropHealthController>>& props,
                                           const engine::Vector3& from);

  // The ray of a hit-scan shot from the own turret anchor: toward the nearest collected tank's
  // turret anchor (Attack), else the nearest collected prop (Attack), else along the turret anchor
  // (Pressed). `valid` is false without a turret anchor.
  struct TurretRay {
    bool valid = false;
    engine::Vector3 origin;
    engine::Vector3 direction;
    TankWeaponController::PrimaryWeaponState state = TankWeaponController::PrimaryWeaponState::Pressed;
  };
  static TurretRay AimFromTurret(const TankWeaponController& weapon, const TankController& shooter,
                                 const TankModelController& model);
};
