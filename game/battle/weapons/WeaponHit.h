#pragma once

#include "platform/room/client/RoomPlayer.h"

namespace engine {
class Collider;
}

class PropHealthController;
class TankController;

// The one rule by which every weapon, projectile and explosion decides a hit, on the attacking
// tank's owner copy, by the struck collider's tag: "Player" damages the tank on it, "ShieldTag" the
// shield, "PropTankTag" and "PropTag" the prop; "WallTag" is a hit with effects only; other tags are
// no hit. Damage is passed as the caller wants it (most multiply by the attacker's power-up ratio).
class WeaponHit {
 public:
  enum class Kind { None, Tank, Shield, Prop, Wall };

  static Kind HitCollider(engine::Collider& struck, float damage, TankController* attacker,
                          const platform::room::RoomPlayer& attackerPlayer);
  // Sends the hit to the victim's owner; an accepted hit is booked on the attacker (ProcessAttack).
  // True when accepted. A tank never hits itself.
  static bool HitTank(TankController& victim, float damage, TankController* attacker,
                      const platform::room::RoomPlayer& attackerPlayer);
  // Reports the hit to the master client, with the hit sound.
  static void HitProp(PropHealthController& prop, float damage,
                      const platform::room::RoomPlayer& attackerPlayer);

  // The tank of a "Player" collider, or null.
  static TankController* FindTank(engine::Collider& struck);
  // The prop of a "PropTankTag" collider (on its own object) or a "PropTag" one (its object or a
  // parent), or null.
  static PropHealthController* FindProp(engine::Collider& struck);
};
