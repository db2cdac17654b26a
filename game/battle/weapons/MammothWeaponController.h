#pragma once

#include "engine/core/Handle.h"
#include "game/battle/weapons/FanWeaponController.h"

class ShieldController;

// The Mammoth tank's weapon: its primary shot hits what the attack area collected. While its shield
// is up the tank refuses damage.
class MammothWeaponController final : public FanWeaponController {
 public:
  // Template value: the tank's shield, inactive until raised.
  void SetShield(ShieldController* shield);
  ShieldController* GetShield() const;
  // The shield is raised (its object active).
  bool GetIsOnShield() const;

 private:
  engine::Handle<ShieldController> _shield;
};
