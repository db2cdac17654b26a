/*
 * Turns a struck collider into damage on the right target and reports what kind of thing was hit.
 * HitCollider branches on the object's tag, finds the component through FindTank or FindProp, and
 * passes the damage on through HitTank or HitProp; shields are damaged directly. The class keeps
 * no state, so each call stands alone.
 */
#include "game/battle/weapons/WeaponHit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/weapons/ShieldController.h"
#include "game/match/PropHealthController.h"

WeaponHit::Kind WeaponHit::HitCollider(engine::Collider& struck, float damage, TankController* attacker,
                                       const platform::room::RoomPlayer& attackerPlayer) {
  engine::GameObject& object = struck.GetGameObject();
  if (object.CompareTag("Player")) {
    TankController* victim = FindTank(struck);
    // The attacker's own collider counts as no hit, so a shot starting inside its own tank reports
    // None.
    if (victim == nullptr || victim == attacker) return Kind::None;
    HitTank(*victim, damage, attacker, attackerPlayer);
    // Tank is returned even when the victim refuses the damage: the result tells what was struck,
    // not what was accepted.
    return Kind::Tank;
  }
  if (object.CompareTag("ShieldTag")) {
    auto* shield = object.GetComponent<ShieldController>();
    if (shield == nullptr) return Kind::None;
    shield->AttackByEnemy(damage);
    return Kind::Shield;
  }
  if (object.CompareTag("PropTankTag") || object.CompareTag("PropTag")) {
    PropHealthController* prop = FindProp(struck);
    if (prop == nullptr) return Kind::None;
    HitProp(*prop, damage, attackerPlayer);
    return Kind::Prop;
  }
  return object.CompareTag("WallTag") ? Kind::Wall : Kind::None;
}

bool WeaponHit::HitTank(TankController& victim, float damage, TankController* attacker,
                        const platform::room::RoomPlayer& attackerPlayer) {
  if (&victim == attacker) return false;
  if (!victim.AttackByEnemy(damage, attackerPlayer)) return false;
  // Runs only after the victim accepted the damage. A null attacker still hurts the victim, with
  // nothing booked.
  if (attacker != nullptr) attacker->ProcessAttack(damage);
  return true;
}

void WeaponHit::HitProp(PropHealthController& prop, float damage,
                        const platform::room::RoomPlayer& attackerPlayer) {
  prop.AddDamage(damage, attackerPlayer, true);
}

TankController* WeaponHit::FindTank(engine::Collider& struck) {
  return struck.GetGameObject().GetComponent<TankController>();
}

PropHealthController* WeaponHit::FindProp(engine::Collider& struck) {
  engine::GameObject& object = struck.GetGameObject();
  if (object.CompareTag("PropTankTag")) return object.GetComponent<PropHealthController>();
  if (object.CompareTag("PropTag")) return object.GetComponentInParent<PropHealthController>();
  return nullptr;
}
