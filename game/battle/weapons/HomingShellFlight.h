#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "game/battle/weapons/TankWeaponController.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class TankController;
class TankModelController;
namespace platform::room {
class NetworkView;
}

// The cannon shot of the Destroyer and the Mammoth: one instant ray decides what is struck, every
// copy then draws a local shell that flies from the barrel and follows its target, and the owner's
// copy deals the damage when its shell arrives. Shells are plain local objects.
class HomingShellFlight {
 public:
  // The ray met a wall; the ray met nothing within range.
  static constexpr int32_t kWallViewId = -1;
  static constexpr int32_t kMissViewId = -2;

  // One shell of a shot: its look, the barrel it leaves, its speed, a sideways offset (added to the
  // start and to the spot on the target) and a wait before it leaves.
  struct Shell {
    std::string prefab;
    engine::Handle<engine::GameObject> barrel;
    float speed = 40;
    engine::Vector3 side;
    float delay = 0;
  };
  using TargetArrival = std::function<void(engine::GameObject& target, const engine::Vector3& impact)>;
  using PointArrival = std::function<void()>;

  // What a shot aims at and what its ray met: the attack-area tint to ask for, and the id and point
  // for "RpcFireBullet" (no id: nothing is sent).
  struct ShotAim {
    TankWeaponController::PrimaryWeaponState state = TankWeaponController::PrimaryWeaponState::Pressed;
    std::optional<int32_t> viewId;
    engine::Vector3 pos;
  };
  // The owner's shot: the nearest collected tank's turret anchor, else the nearest collected prop,
  // else straight along the own turret anchor; one ray of the weapon's range against layerMask from
  // the own turret anchor. A miss names the point at the end of the range along the turret.
  static ShotAim AimAndCast(const TankWeaponController& weapon, const TankController& shooter,
                            const TankModelController& model, uint32_t layerMask);

  // The id the shot sends for what the ray met: the nearest network object at or above a "Player",
  // "ShieldTag", "PropTag" or "PropTankTag" collider, kWallViewId for "WallTag", kMissViewId for no
  // hit; nullopt (nothing is sent) for any other tag.
  static std::optional<int32_t> ShotViewId(const std::optional<engine::RaycastHit>& hit);
  // The object a peer's id names on this client, or null.
  static engine::GameObject* FindTarget(int32_t viewId);

  // Follows the target to the spot `point` marked on it at the shot. A target that is gone before
  // or during the flight ends the flight where the shell is, without an arrival.
  static engine::Routine FollowTarget(Shell shell, engine::Handle<engine::GameObject> target,
                                      engine::Vector3 point, TargetArrival onArrival);
  static engine::Routine FlyToPoint(Shell shell, engine::Vector3 point, PointArrival onArrival);

  // The owner's arrival, by the target's tag: `damage` times the shooter's power-up ratio read now,
  // and "RpcPlayHitBlinkEffect"(impact, isHitSfx) to all through the weapon's view.
  static void Arrive(TankController& shooter, platform::room::NetworkView& weaponView, float damage,
                     engine::GameObject& target, const engine::Vector3& impact);
  // Arrive for a shell of `weapon`, on its owner's copy only; the flight runs on the weapon, so it
  // ends with it.
  static TargetArrival ArriveAsOwner(TankWeaponController& weapon);
};
