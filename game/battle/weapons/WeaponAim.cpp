/*
 * Finds where the turret should aim: at the nearest listed tank, else at the nearest listed prop,
 * else straight ahead. AimFromTurret draws on the target lists held by the weapon and returns its
 * ray without marking it valid when the model has no turret anchor.
 */
#include "game/battle/weapons/WeaponAim.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/tank/TankModelController.h"
#include "game/match/PropHealthController.h"

namespace {

template <class T>
T* Nearest(const std::vector<engine::Handle<T>>& list, const engine::Vector3& from) {
  T* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const engine::Handle<T>& entry : list) {
    T* item = entry.Get();
    // Entries whose object is gone are skipped, so an empty list, or one with nothing left alive,
    // gives null.
    if (item == nullptr) continue;
    const float distance = engine::Vector3::Distance(from, item->GetTransform().Position());
    // The strict comparison lets the earlier entry win a tie: distances 5, 3, 3 pick the second.
    if (distance < bestDistance) {
      best = item;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace

TankController* WeaponAim::NearestTank(const std::vector<engine::Handle<TankController>>& tanks,
                                       const engine::Vector3& from) {
  return Nearest(tanks, from);
}

PropHealthController* WeaponAim::NearestProp(const std::vector<engine::Handle<PropHealthController>>& props,
                                             const engine::Vector3& from) {
  return Nearest(props, from);
}

WeaponAim::TurretRay WeaponAim::AimFromTurret(const TankWeaponController& weapon,
                                              const TankController& shooter,
                                              const TankModelController& model) {
  using State = TankWeaponController::PrimaryWeaponState;
  TurretRay ray;
  const engine::Transform* anchor = model.GetTurretAnchor();
  if (anchor == nullptr) return ray;
  ray.valid = true;
  ray.origin = anchor->Position();
  ray.direction = anchor->Forward();
  // Nearness is measured from the tank's own position, while the ray starts at the turret anchor.
  // Any living listed tank comes before props: one at 20 is taken over a prop at 5.
  const engine::Vector3 own = shooter.GetTransform().Position();
  if (TankController* tank = NearestTank(weapon.GetAlreadyHitTankList(), own)) {
    const TankModelController* theirs = tank->GetTankModel();
    const engine::Transform* theirAnchor = theirs != nullptr ? theirs->GetTurretAnchor() : nullptr;
    // The direction is the full offset and is not normalised: a target 10 away gives length 10.
    ray.direction =
        (theirAnchor != nullptr ? theirAnchor->Position() : tank->GetTransform().Position()) - ray.origin;
    ray.state = State::Attack;
  } else if (PropHealthController* prop = NearestProp(weapon.GetPropHealthList(), own)) {
    ray.direction = prop->GetTransform().Position() - ray.origin;
    ray.state = State::Attack;
  }
  return ray;
}
