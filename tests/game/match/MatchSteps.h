#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/battle/tank/TankController.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/RoomClient.h"
#include "tests/testkit/match/MatchTestBed.h"

namespace testkit::match {

// What a weapon's hit does: the attacker's client calls its copy of the victim's tank.
inline bool Hit(MatchClient& attacker, MatchClient& victim, float damage) {
  return attacker.In([&] {
    TankController* copy = attacker.CopyOf(victim.MyTank());
    return copy != nullptr && copy->AttackByEnemy(damage, attacker.Room().LocalPlayer());
  });
}

// Hits until the victim's own copy is destroyed; false when it never is.
inline bool HitToDeath(MatchTestBed& bed, MatchClient& attacker, MatchClient& victim, float damage = 100) {
  return bed.StepUntil([&] {
    TankController* tank = victim.MyTank();
    if (tank == nullptr) return false;
    if (tank->GetTankState() == TankController::TankState::Destroyed) return true;
    Hit(attacker, victim, damage);
    return false;
  });
}

// Until the attacker's copy of the victim's tank no longer reads as invincible (its streamed timer).
inline bool WaitUntilVulnerable(MatchTestBed& bed, MatchClient& attacker, MatchClient& victim) {
  return bed.StepUntil([&] {
    TankController* copy = attacker.CopyOf(victim.MyTank());
    return copy != nullptr && !copy->GetIsInvincible();
  });
}

inline int CountTagged(MatchClient& client, std::string_view tag) {
  return client.In([&] { return static_cast<int>(client.World().FindGameObjectsWithTag(tag).size()); });
}

}  // namespace testkit::match
