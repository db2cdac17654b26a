#pragma once

#include "game/battle/weapons/TankWeaponController.h"

// A primary weapon whose shot hits every tank and prop the attack area collected, once each, with
// the weapon's damage times the tank's power-up ratio. The plain kind of every tank type until the
// type's own weapon replaces it.
class FanWeaponController : public TankWeaponController {
 protected:
  void ProcessFire() override;
};
