/*
 * Casts a shot's ray, packs the result into a network id and a point, and flies a local shell over
 * a time fixed at launch. AimAndCast gets the id from ShotViewId, and FindTarget turns a positive
 * id back into an object. FollowTarget reads its target's position again each frame, while
 * FlyToPoint heads for a fixed spot; both run the arrival callback before they destroy the shell.
 * ArriveAsOwner builds the callback that leads to Arrive, where damage is dealt by tag.
 */
#include "game/battle/weapons/HomingShellFlight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/battle/tank/EffectManager.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/tank/TankModelController.h"
#include "game/battle/weapons/ShieldController.h"
#include "game/battle/weapons/WeaponAim.h"
#include "game/battle/weapons/WeaponHit.h"
#include "game/match/PropHealthController.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/RoomClient.h"

namespace {

using platform::room::protocol::RpcTarget;

// Arrive branches on these same four tags, so a tag added here alone would get a shell that does
// nothing on arrival.
bool IsTargetTag(const engine::GameObject& object) {
  return object.CompareTag("Player") || object.CompareTag("ShieldTag") || object.CompareTag("PropTag") ||
         object.CompareTag("PropTankTag");
}

// The barrel is looked up at the spawn, so a delayed shell leaves from where the barrel is after
// the wait.
engine::GameObject* CreateShell(const HomingShellFlight::Shell& shell) {
  engine::GameObject* barrel = shell.barrel.Get();
  if (barrel == nullptr) return nullptr;
  const engine::Transform& from = barrel->GetTransform();
  return EffectManager::Spawn(shell.prefab, from.Position(), from.Rotation());
}

void DestroyShell(engine::GameObject* shell) {
  if (shell != nullptr) engine::Destroy(shell);
}

}  // namespace

std::optional<int32_t> HomingShellFlight::ShotViewId(const std::optional<engine::RaycastHit>& hit) {
  if (!hit || hit->collider == nullptr) return kMissViewId;
  engine::GameObject& struck = hit->collider->GetGameObject();
  if (IsTargetTag(struck)) {
    auto* view = struck.GetComponentInParent<platform::room::NetworkView>();
    // Without a networked view there is no id that a peer could look up, so the shot is not sent.
    if (view == nullptr || !view->IsNetworked()) return std::nullopt;
    return view->ViewId();
  }
  if (struck.CompareTag("WallTag")) return kWallViewId;
  return std::nullopt;
}

engine::GameObject* HomingShellFlight::FindTarget(int32_t viewId) {
  // kWallViewId (-1) and kMissViewId (-2) stop here and never reach the lookup.
  if (viewId <= 0) return nullptr;
  const auto& client = engine::World::Current().Service<platform::room::RoomClient>();
  platform::room::NetworkView* view = client.FindView(viewId);
  return view != nullptr && !view->IsDestroying() ? &view->GetGameObject() : nullptr;
}

engine::Routine HomingShellFlight::FollowTarget(Shell shell, engine::Handle<engine::GameObject> target,
                                                engine::Vector3 point, TargetArrival onArrival) {
  if (shell.delay > 0) co_await engine::WaitForSeconds(shell.delay);
  if (!target.IsAlive()) co_return;
  engine::Handle<engine::GameObject> body(CreateShell(shell));
  if (!body.IsAlive()) co_return;
  const engine::Vector3 start = body->GetTransform().Position() + shell.side;
  // The struck spot is kept as a world-space offset, so it moves with the target but does not turn
  // with it. With the target at x = 10, the point at x = 11 and no side, the offset is 1; once the
  // target is at x = 15, the shell heads for x = 16.
  const engine::Vector3 offset = point - target->GetTransform().Position() + shell.side;
  // The flight time is set once: 20 units at speed 40 take 0.5 seconds. A target that drives off
  // makes the shell faster, not later. The speed must be above 0; a distance of 0 skips the loop
  // and arrives at once.
  const float duration =
      engine::Vector3::Distance(start, target->GetTransform().Position() + offset) / shell.speed;
  float elapsed = 0;
  while (elapsed < duration) {
    if (!target.IsAlive() || !body.IsAlive()) {
      DestroyShell(body.Get());
      co_return;
    }
    const engine::Vector3 end = target->GetTransform().Position() + offset;
    body->GetTransform().SetPosition(engine::Vector3::Lerp(start, end, elapsed / duration));
    elapsed += engine::Time::DeltaTime();
    co_await engine::NextFrame();
  }
  // The target may have gone during the last wait, so it is tested again. The impact uses its
  // present position, not the last one drawn.
  if (target.IsAlive() && onArrival) onArrival(*target, target->GetTransform().Position() + offset);
  DestroyShell(body.Get());
}

// Here side shifts only the start; the flight is aimed at point itself.
engine::Routine HomingShellFlight::FlyToPoint(Shell shell, engine::Vector3 point, PointArrival onArrival) {
  if (shell.delay > 0) co_await engine::WaitForSeconds(shell.delay);
  engine::Handle<engine::GameObject> body(CreateShell(shell));
  if (!body.IsAlive()) co_return;
  const engine::Vector3 start = body->GetTransform().Position() + shell.side;
  const float duration = engine::Vector3::Distance(start, point) / shell.speed;
  float elapsed = 0;
  while (elapsed < duration) {
    if (!body.IsAlive()) co_return;
    body->GetTransform().SetPosition(engine::Vector3::Lerp(start, point, elapsed / duration));
    elapsed += engine::Time::DeltaTime();
    co_await engine::NextFrame();
  }
  if (onArrival) onArrival();
  DestroyShell(body.Get());
}

void HomingShellFlight::Arrive(TankController& shooter, platform::room::NetworkView& weaponView, float damage,
                               engine::GameObject& target, const engine::Vector3& impact) {
  const float amount = damage * shooter.GetPowerUpRatio();
  const platform::room::RoomPlayer attacker = shooter.GetOwner();
  if (target.CompareTag("Player")) {
    if (auto* victim = target.GetComponent<TankController>(); victim != nullptr && victim != &shooter) {
      victim->PlayHitColorEffect();
      WeaponHit::HitTank(*victim, amount, &shooter, attacker);
    }
    // The blink is sent even when the target is the shooter or has no TankController; only the
    // damage depends on the test above.
    weaponView.Rpc("RpcPlayHitBlinkEffect", RpcTarget::All, impact, true);
  } else if (target.CompareTag("ShieldTag")) {
    if (auto* shield = target.GetComponent<ShieldController>()) shield->AttackByEnemy(amount);
    weaponView.Rpc("RpcPlayHitBlinkEffect", RpcTarget::All, impact, false);
  } else if (target.CompareTag("PropTankTag")) {
    weaponView.Rpc("RpcPlayHitBlinkEffect", RpcTarget::All, impact, true);
    if (auto* prop = target.GetComponent<PropHealthController>()) WeaponHit::HitProp(*prop, amount, attacker);
  } else if (target.CompareTag("PropTag")) {
    weaponView.Rpc("RpcPlayHitBlinkEffect", RpcTarget::All, impact, false);
    if (auto* prop = target.GetComponentInParent<PropHealthController>())
      WeaponHit::HitProp(*prop, amount, attacker);
  }
}

HomingShellFlight::ShotAim HomingShellFlight::AimAndCast(const TankWeaponController& weapon,
                                                         const TankController& shooter,
                                                         const TankModelController& model,
                                                         uint32_t layerMask) {
  ShotAim aim;
  const WeaponAim::TurretRay ray = WeaponAim::AimFromTurret(weapon, shooter, model);
  if (!ray.valid) return aim;
  aim.state = ray.state;
  const std::optional<engine::RaycastHit> hit =
      engine::Physics::Raycast(ray.origin, ray.direction, weapon.GetPrimaryAttackRange(), layerMask);
  aim.viewId = ShotViewId(hit);
  aim.pos =
      hit ? hit->point : ray.origin + model.GetTurretAnchor()->Forward() * weapon.GetPrimaryAttackRange();
  return aim;
}

HomingShellFlight::TargetArrival HomingShellFlight::ArriveAsOwner(TankWeaponController& weapon) {
  // The lambda holds a bare reference, so it must not outlive the weapon. Ownership, tank, view
  // and damage are read on arrival rather than at launch, so changes during the flight count.
  return [&weapon](engine::GameObject& struck, const engine::Vector3& impact) {
    TankController* shooter = weapon.GetTank();
    platform::room::NetworkView* own = weapon.GetNetworkView();
    if (!weapon.IsMine() || shooter == nullptr || own == nullptr) return;
    Arrive(*shooter, *own, weapon.GetDamage(), struck, impact);
  };
}
