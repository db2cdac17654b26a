#include "game/battle/weapons/MammothWeaponController.h"

#include "engine/core/GameObject.h"
#include "game/battle/weapons/ShieldController.h"

void MammothWeaponController::SetShield(ShieldController* shield) {
  _shield = shield;
}

ShieldController* MammothWeaponController::GetShield() const {
  return _shield.Get();
}

bool MammothWeaponController::GetIsOnShield() const {
  const ShieldController* shield = _shield.Get();
  return shield != nullptr && shield->GetIsOn();
}
