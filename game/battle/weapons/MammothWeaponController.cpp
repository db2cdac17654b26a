/*
 * Fires a twin cannon whose hit is settled before any shell is drawn. ProcessFire casts the aim
 * once and broadcasts the resulting view id and point; each copy then plays the muzzle fire and
 * flies two shells from that data. Arrival leads back to the owner's copy, which sends the flash
 * for a wall hit or handles the hit on a target. The skill takes the same broadcast route to raise
 * the shield on each copy. Effects, shield and model are tested at each use, so a missing one
 * costs only its own part of the result.
 */
#include "game/battle/weapons/MammothWeaponController.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/tank/EffectManager.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/tank/TankModelController.h"
#include "game/battle/tank/TankSoundController.h"
#include "game/battle/weapons/HomingShellFlight.h"
#include "game/battle/weapons/ShieldController.h"
#include "game/battle/weapons/WeaponRpc.h"
#include "platform/room/client/NetworkView.h"

namespace {

using platform::room::protocol::RpcTarget;

constexpr engine::Vector3 kLeftMuzzle{-0.236f, 0, 0};
constexpr engine::Vector3 kRightMuzzle{0.236f, 0, 0.2f};

engine::ParticleSystem* SpawnEffect(const std::string& prefab, engine::Transform& parent,
                                    const engine::Vector3& localPos = {}) {
  engine::GameObject* effect = EffectManager::SpawnChild(prefab, parent, localPos);
  return effect != nullptr ? effect->GetComponent<engine::ParticleSystem>() : nullptr;
}

}  // namespace

MammothWeaponController::MammothWeaponController() {
  // The names and parameter lists must match the Rpc calls below, such as a view id and then a
  // position for RpcFireBullet.
  RegisterRpc("RpcFireBullet", [this](const RpcCall& call, int32_t viewId, const engine::Vector3& pos) {
    RpcFireBullet(call, viewId, pos);
  });
  RegisterRpc("RpcPlayHitBlinkEffect", [this](const RpcCall& call, const engine::Vector3& pos,
                                              bool isHitSfx) { RpcPlayHitBlinkEffect(call, pos, isHitSfx); });
  RegisterRpc("RpcSetOnIndivisualShield", [this](const RpcCall& call) { RpcSetOnIndivisualShield(call); });
}

void MammothWeaponController::SetShield(ShieldController* shield) {
  _shieldObj = shield;
}

ShieldController* MammothWeaponController::GetShield() const {
  return _shieldObj.Get();
}

// A tank without a shield object counts as having its shield down.
bool MammothWeaponController::GetIsOnShield() const {
  const ShieldController* shield = _shieldObj.Get();
  return shield != nullptr && shield->GetIsOn();
}

engine::ParticleSystem* MammothWeaponController::GetTankHitBlink(Side side) const {
  return _tankHitBlink[side].Get();
}

engine::ParticleSystem* MammothWeaponController::GetGunFire(Side side) const {
  return _gunFire[side].Get();
}

void MammothWeaponController::Start() {
  TankWeaponController::Start();
  CreateEffects();
}

void MammothWeaponController::CreateEffects() {
  EffectManager* effects = EffectManager::_instance;
  TankModelController* model = GetTankModelPart();
  if (effects == nullptr || model == nullptr) return;
  // Both flashes hang on this object only as a home; RpcPlayHitBlinkEffect moves them to the point
  // of impact before each use.
  for (auto& blink : _tankHitBlink)
    blink = SpawnEffect(effects->_mammothPrimaryHitByTankEffectPrefab, GetTransform());
  // Muzzle fire needs the barrel as its parent, so without one both handles stay empty and
  // RpcFireBullet skips the muzzle effects.
  if (engine::Transform* barrel = model->GetBarrelTransform()) {
    _gunFire[Left] = SpawnEffect(effects->_mammothPrimaryGunfireEffectPrefab, *barrel, kLeftMuzzle);
    _gunFire[Right] = SpawnEffect(effects->_mammothPrimaryGunfireEffectPrefab, *barrel, kRightMuzzle);
  }
}

void MammothWeaponController::ProcessFire() {
  TankController* tank = GetTank();
  TankModelController* model = GetTankModelPart();
  platform::room::NetworkView* view = GetNetworkView();
  if (tank != nullptr && model != nullptr && view != nullptr) {
    // The aim is resolved once, here, and its result is sent along, so the copies do not cast
    // their own rays and disagree about what was hit.
    const HomingShellFlight::ShotAim aim =
        HomingShellFlight::AimAndCast(*this, *tank, *model, static_cast<uint32_t>(GetLayerMask()));
    // The aiming colour is updated even when no shot goes out.
    SetPrimaryWeaponAreaUIColor(aim.state);
    // An empty viewId means there is no shot to announce, so no copy draws shells.
    if (aim.viewId) view->Rpc("RpcFireBullet", RpcTarget::All, *aim.viewId, aim.pos);
  }
  // Hits come from the ray and not from touching, so the attack area is switched off after every
  // shot, including one that was not sent.
  SetAttackColliderEnabled(false);
}

void MammothWeaponController::RpcFireBullet(const RpcCall& call, int32_t viewId, const engine::Vector3& pos) {
  // The position is handed to the check along with the call, so a rejected call starts neither
  // effects nor shells.
  if (!WeaponRpc::FromOwner(call, pos)) return;
  // The muzzle effects play as a pair or not at all. The right one waits 0.05 s, the same delay
  // its shell gets in StartFlights, so flash and shell leave together.
  if (_gunFire[Left].IsAlive() && _gunFire[Right].IsAlive()) {
    _gunFire[Left]->Play();
    StartCoroutine(PlayLater(_gunFire[Right], kRightShellDelay));
  }
  TankController* tank = GetTank();
  if (tank != nullptr && tank->GetTankSound() != nullptr) tank->GetTankSound()->PlayFireSfx();
  StartFlights(viewId, pos);
}

// The handle is taken by value because the coroutine outlives the caller, and it is tested again
// after the wait in case the effect has been destroyed.
engine::Routine MammothWeaponController::PlayLater(engine::Handle<engine::ParticleSystem> effect,
                                                   float delay) {
  co_await engine::WaitForSeconds(delay);
  if (effect.IsAlive()) effect->Play();
}

void MammothWeaponController::StartFlights(int32_t viewId, const engine::Vector3& pos) {
  TankModelController* model = GetTankModelPart();
  engine::Transform* barrel = model != nullptr ? model->GetBarrelTransform() : nullptr;
  engine::Transform* anchor = model != nullptr ? model->GetTurretAnchor() : nullptr;
  if (barrel == nullptr || anchor == nullptr) return;
  // The sideways direction is read once, so both shells are offset along the same axis even if the
  // turret turns during the flight.
  const engine::Vector3 right = anchor->Right();
  for (const Side side : {Left, Right}) {
    // The sign mirrors the offset: with kShellSide at 0.3 the left shell is shifted by -0.3 and
    // the right by +0.3 along the anchor's right.
    const float s = side == Left ? -1.0f : 1.0f;
    HomingShellFlight::Shell shell{_bulletPrefab,
                                   engine::Handle<engine::GameObject>(&barrel->GetGameObject()), kShellSpeed,
                                   right * (s * kShellSide), side == Right ? kRightShellDelay : 0.0f};
    // These two reserved ids stand for shots without a target object, so the shells fly to the
    // fixed point. Only the wall id asks for a flash on arrival.
    if (viewId == HomingShellFlight::kWallViewId || viewId == HomingShellFlight::kMissViewId) {
      const bool isEffect = viewId == HomingShellFlight::kWallViewId;
      StartCoroutine(HomingShellFlight::FlyToPoint(shell, pos, [this, pos, isEffect] {
        // Each copy flies its own shells, so without the owner test every copy would announce the
        // same impact. The callback runs once per shell, so a wall shot sends two flashes, the
        // second after the right shell's delay.
        if (!isEffect || !IsMine()) return;
        if (auto* own = GetNetworkView()) own->Rpc("RpcPlayHitBlinkEffect", RpcTarget::All, pos, true);
      }));
      continue;
    }
    engine::GameObject* target = HomingShellFlight::FindTarget(viewId);
    // The target may already be gone on this copy, in which case there is nothing to follow and no
    // further shell is started.
    if (target == nullptr) return;
    // The target is passed as a handle because it can be destroyed while the shell is still in the
    // air.
    StartCoroutine(HomingShellFlight::FollowTarget(shell, engine::Handle<engine::GameObject>(target), pos,
                                                   HomingShellFlight::ArriveAsOwner(*this)));
  }
}

void MammothWeaponController::RpcPlayHitBlinkEffect(const RpcCall& call, const engine::Vector3& pos,
                                                    bool isHitSfx) {
  if (!WeaponRpc::FromOwner(call, pos)) return;
  TankModelController* model = GetTankModelPart();
  engine::Transform* barrel = model != nullptr ? model->GetBarrelTransform() : nullptr;
  if (barrel != nullptr && _tankHitBlink[Left].IsAlive() && _tankHitBlink[Right].IsAlive()) {
    // The two flashes sit 0.236 to each side of the impact, 0.472 apart, matching the spacing of
    // the muzzles.
    const engine::Vector3 right = barrel->Right() * kFlashSide;
    _tankHitBlink[Left]->GetTransform().SetPosition(pos - right);
    _tankHitBlink[Right]->GetTransform().SetPosition(pos + right);
    _tankHitBlink[Left]->Play();
    _tankHitBlink[Right]->Play();
  }
  TankController* tank = GetTank();
  // The sound does not depend on the flashes, so it still plays when the barrel or an effect is
  // missing.
  if (isHitSfx && tank != nullptr && tank->GetTankSound() != nullptr) tank->GetTankSound()->PlayHitSfx();
}

// The skill acts on the tank itself, so the point has no influence and aiming only shows the range
// and area displays.
void MammothWeaponController::SetSecondaryWeaponAimPoint(const engine::Vector3& /*pos*/) {
  SetOnOffSecondaryRangeEffect(true);
  SetOnOffSecondaryAreaEffect(true);
}

void MammothWeaponController::SetOnOffSecondaryRangeEffect(bool isOn) {
  TankWeaponController::SetOnOffSecondaryRangeEffect(isOn);
}

void MammothWeaponController::SetOnOffSecondaryAreaEffect(bool isOn) {
  TankWeaponController::SetOnOffSecondaryAreaEffect(isOn);
}

void MammothWeaponController::FireSecondaryWeapon(const engine::Vector3& startPos,
                                                  const engine::Quaternion& rot) {
  TankWeaponController::FireSecondaryWeapon(startPos, rot);
  // The shield is raised by remote call and not directly, so that the owner and the other copies
  // raise it through the same handler.
  if (auto* view = GetNetworkView()) view->Rpc("RpcSetOnIndivisualShield", RpcTarget::All);
}

void MammothWeaponController::RpcSetOnIndivisualShield(const RpcCall& call) {
  if (!WeaponRpc::FromOwner(call)) return;
  // The skill's damage figure is not dealt to anyone here; it is passed to the shield together
  // with the 3 s duration.
  if (ShieldController* shield = _shieldObj.Get())
    shield->SetOnShield(GetSecondaryWeaponDamage(), kShieldDuration);
  TankController* tank = GetTank();
  if (tank != nullptr && tank->GetTankSound() != nullptr) tank->GetTankSound()->PlaySecondaryFireSfx();
}
