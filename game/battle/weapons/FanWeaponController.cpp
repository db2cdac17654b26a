/*
 * Computes one damage figure per shot and applies it to the tanks and props already collected,
 * switching the attack area off first so that it is off even when there is no tank to fire for.
 */
#include "game/battle/weapons/FanWeaponController.h"

#include "game/battle/tank/TankController.h"
#include "game/battle/weapons/WeaponHit.h"
#include "game/match/PropHealthController.h"

void FanWeaponController::ProcessFire() {
  SetAttackColliderEnabled(false);
  SetPrimaryWeaponAreaUIColor(PrimaryWeaponState::Attack);
  TankController* tank = GetTank();
  if (tank == nullptr) return;
  const float damage = GetDamage() * tank->GetPowerUpRatio();
  const platform::room::RoomPlayer attacker = tank->GetOwner();
  for (const engine::Handle<TankController>& victim : GetAlreadyHitTankList()) {
    TankController* target = victim.Get();
    // A handle can outlive its tank, and a destroyed tank can still be on the list.
    if (target == nullptr || target->GetTankState() == TankState::Destroyed) continue;
    if (WeaponHit::HitTank(*target, damage, tank, attacker)) target->PlayHitColorEffect();
  }
  for (const engine::Handle<PropHealthController>& prop : GetPropHealthList()) {
    if (PropHealthController* target = prop.Get()) WeaponHit::HitProp(*target, damage, attacker);
  }
}
