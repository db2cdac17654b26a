/*
 * Runs both guns of one tank: the primary as a shell that each client flies for itself, the
 * secondary as a networked object made by the firing client. ProcessFire aims and sends
 * RpcFireBullet, on which each receiving client plays the shot and its own flight, while only the
 * owner's flight reports a ground hit. FireSecondaryWeapon puts the tank into Channeling, and
 * DelayFireSecondaryWeapon launches the shell after the wind-up if that state still holds. The
 * effects that the Rpc methods play are created in Start.
 */
#include "game/battle/weapons/DestroyerWeaponController.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/tank/EffectManager.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/tank/TankModelController.h"
#include "game/battle/tank/TankSoundController.h"
#include "game/battle/weapons/BulletController.h"
#include "game/battle/weapons/HomingShellFlight.h"
#include "game/battle/weapons/WeaponRpc.h"
#include "game/data/Constants.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/RoomClient.h"

namespace {

using platform::room::protocol::RpcTarget;

// In the barrel's local space, so the flashes sit 0.2 along its z axis and turn with it.
constexpr engine::Vector3 kMuzzle{0, 0, 0.2f};

engine::ParticleSystem* SpawnEffect(const std::string& prefab, engine::Transform& parent,
                                    const engine::Vector3& localPos = {}) {
  engine::GameObject* effect = EffectManager::SpawnChild(prefab, parent, localPos);
  return effect != nullptr ? effect->GetComponent<engine::ParticleSystem>() : nullptr;
}

// One effect object serves all hits of its kind, so it is moved to the new point before it plays.
void PlayAt(engine::ParticleSystem* effect, const engine::Vector3& pos) {
  if (effect == nullptr) return;
  effect->GetTransform().SetPosition(pos);
  effect->Play();
}

}  // namespace

DestroyerWeaponController::DestroyerWeaponController() {
  // The name and the argument order have to match the Rpc call in ProcessFire.
  RegisterRpc("RpcFireBullet", [this](const RpcCall& call, int32_t viewId, const engine::Vector3& pos) {
    RpcFireBullet(call, viewId, pos);
  });
  RegisterRpc("RpcPlayHitBlinkEffect", [this](const RpcCall& call, const engine::Vector3& pos,
                                              bool isHitSfx) { RpcPlayHitBlinkEffect(call, pos, isHitSfx); });
  RegisterRpc("RpcPlayGroundHitBlinkEffect", [this](const RpcCall& call, const engine::Vector3& pos) {
    RpcPlayGroundHitBlinkEffect(call, pos);
  });
  RegisterRpc("RpcPlaySecondaryGunFireEffect",
              [this](const RpcCall& call) { RpcPlaySecondaryGunFireEffect(call); });
}

engine::GameObject* DestroyerWeaponController::GetSecondaryGuide() const {
  return _secondaryGuide.Get();
}
engine::ParticleSystem* DestroyerWeaponController::GetGunFire() const {
  return _gunFire.Get();
}
engine::ParticleSystem* DestroyerWeaponController::GetSecondaryGunFireEffect() const {
  return _secondaryGunFireEffect.Get();
}
engine::ParticleSystem* DestroyerWeaponController::GetTankHitBlink() const {
  return _tankHitBlink.Get();
}
engine::ParticleSystem* DestroyerWeaponController::GetGroundHitBlink() const {
  return _groundHitBlink.Get();
}

void DestroyerWeaponController::Start() {
  TankWeaponController::Start();
  CreateEffects();
}

// Manager and model are required, the rest is optional: without a barrel the muzzle flashes are
// missing, without an anchor the guide. The hit blinks can hang on the weapon's own transform
// because PlayAt gives them a new position at each hit.
void DestroyerWeaponController::CreateEffects() {
  EffectManager* effects = EffectManager::_instance;
  TankModelController* model = GetTankModelPart();
  if (effects == nullptr || model == nullptr) return;
  if (engine::Transform* barrel = model->GetBarrelTransform()) {
    _gunFire = SpawnEffect(effects->_destroyerPrimaryGunfireEffectPrefab, *barrel, kMuzzle);
    _secondaryGunFireEffect = SpawnEffect(effects->_destroyerSecondaryGunfireEffectPrefab, *barrel, kMuzzle);
  }
  _tankHitBlink = SpawnEffect(effects->_destroyerPrimaryHitByTankEffectPrefab, GetTransform());
  _groundHitBlink = SpawnEffect(effects->_destroyerPrimaryHitByWallEffectPrefab, GetTransform());
  if (engine::Transform* anchor = model->GetTurretAnchor()) {
    _secondaryGuide.Spawn(_secondaryGuidePrefab, *anchor, GetTransform().Position().y);
  }
}

void DestroyerWeaponController::ProcessFire() {
  TankController* tank = GetTank();
  TankModelController* model = GetTankModelPart();
  platform::room::NetworkView* view = GetNetworkView();
  if (tank != nullptr && model != nullptr && view != nullptr) {
    const HomingShellFlight::ShotAim aim =
        HomingShellFlight::AimAndCast(*this, *tank, *model, static_cast<uint32_t>(GetLayerMask()));
    SetPrimaryWeaponAreaUIColor(aim.state);
    // Tests for a present id, not for a non-zero one: wall and miss shots carry an id too, while
    // an empty one fires nothing.
    if (aim.viewId) view->Rpc("RpcFireBullet", RpcTarget::All, *aim.viewId, aim.pos);
  }
  // Runs even if a part is missing, so a shot attempt does not leave the attack collider on.
  SetAttackColliderEnabled(false);
}

void DestroyerWeaponController::RpcFireBullet(const RpcCall& call, int32_t viewId,
                                              const engine::Vector3& pos) {
  if (!WeaponRpc::FromOwner(call, pos)) return;
  TankController* tank = GetTank();
  // Sound and flash come before the checks for barrel and target, so the shot is noticed even
  // where no shell can be flown.
  if (tank != nullptr && tank->GetTankSound() != nullptr) tank->GetTankSound()->PlayFireSfx();
  if (engine::ParticleSystem* gunFire = _gunFire.Get()) gunFire->Play();
  TankModelController* model = GetTankModelPart();
  engine::Transform* barrel = model != nullptr ? model->GetBarrelTransform() : nullptr;
  EffectManager* effects = EffectManager::_instance;
  if (barrel == nullptr || effects == nullptr) return;
  HomingShellFlight::Shell shell{effects->_destroyerPrimaryBulletPrefab,
                                 engine::Handle<engine::GameObject>(&barrel->GetGameObject()), kShellSpeed};
  if (viewId == HomingShellFlight::kWallViewId || viewId == HomingShellFlight::kMissViewId) {
    const bool isEffect = viewId == HomingShellFlight::kWallViewId;
    // pos is captured by value, because the flight outlasts the reference passed to this call.
    StartCoroutine(HomingShellFlight::FlyToPoint(shell, pos, [this, pos, isEffect] {
      // Each client's flight arrives here; if all of them sent the effect, four clients would each
      // show it four times.
      if (!isEffect || !IsMine()) return;
      if (auto* own = GetNetworkView()) own->Rpc("RpcPlayGroundHitBlinkEffect", RpcTarget::All, pos);
    }));
    return;
  }
  engine::GameObject* target = HomingShellFlight::FindTarget(viewId);
  // A client that does not find the target shows no shell, only the sound and flash above.
  if (target == nullptr) return;
  StartCoroutine(HomingShellFlight::FollowTarget(shell, engine::Handle<engine::GameObject>(target), pos,
                                                 HomingShellFlight::ArriveAsOwner(*this)));
}

void DestroyerWeaponController::RpcPlayHitBlinkEffect(const RpcCall& call, const engine::Vector3& pos,
                                                      bool isHitSfx) {
  if (!WeaponRpc::FromOwner(call, pos)) return;
  TankController* tank = GetTank();
  // The flag governs only the sound; the blink is shown either way.
  if (isHitSfx && tank != nullptr && tank->GetTankSound() != nullptr) tank->GetTankSound()->PlayHitSfx();
  PlayAt(_tankHitBlink.Get(), pos);
}

void DestroyerWeaponController::RpcPlayGroundHitBlinkEffect(const RpcCall& call, const engine::Vector3& pos) {
  if (!WeaponRpc::FromOwner(call, pos)) return;
  TankController* tank = GetTank();
  if (tank != nullptr && tank->GetTankSound() != nullptr) tank->GetTankSound()->PlayHitSfx();
  PlayAt(_groundHitBlink.Get(), pos);
}

void DestroyerWeaponController::RpcPlaySecondaryGunFireEffect(const RpcCall& call) {
  if (!WeaponRpc::FromOwner(call)) return;
  if (engine::ParticleSystem* effect = _secondaryGunFireEffect.Get()) effect->Play();
  TankController* tank = GetTank();
  if (tank != nullptr && tank->GetTankSound() != nullptr) tank->GetTankSound()->PlaySecondaryFireSfx();
}

void DestroyerWeaponController::SetSecondaryWeaponAimPoint(const engine::Vector3& pos) {
  // Pointed first, so the guide does not appear with its previous direction.
  _secondaryGuide.PointAt(pos);
  SetOnOffSecondaryRangeEffect(true);
  SetOnOffSecondaryAreaEffect(true);
}

void DestroyerWeaponController::SetOnOffSecondaryRangeEffect(bool isOn) {
  TankWeaponController::SetOnOffSecondaryRangeEffect(isOn);
}

void DestroyerWeaponController::SetOnOffSecondaryAreaEffect(bool isOn) {
  TankWeaponController::SetOnOffSecondaryAreaEffect(isOn);
  // The guide is switched with the area effect and not with the range effect.
  _secondaryGuide.SetOn(isOn);
}

void DestroyerWeaponController::FireSecondaryWeapon(const engine::Vector3& startPos,
                                                    const engine::Quaternion& rot) {
  TankWeaponController::FireSecondaryWeapon(startPos, rot);
  TankController* tank = GetTank();
  if (tank == nullptr) return;
  // Set before the coroutine starts, because the coroutine fires only if it still finds this state
  // after the wait.
  tank->SetTankState(TankState::Channeling);
  StartCoroutine(DelayFireSecondaryWeapon(startPos, rot));
}

// Position and rotation are taken by value, since references could dangle across the wait. The
// shell leaves from where the shot was ordered, even if the tank has moved meanwhile.
engine::Routine DestroyerWeaponController::DelayFireSecondaryWeapon(engine::Vector3 startPos,
                                                                    engine::Quaternion rot) {
  co_await engine::WaitForSeconds(_attackDelay);
  TankController* tank = GetTank();
  // A stun, a drag or death during the wind-up cancels the shell; the state that replaced it stays.
  if (tank == nullptr || tank->GetTankState() != TankState::Channeling) co_return;
  const int type = static_cast<int>(tank->GetTankType());
  const auto& paths = Constants::_secondaryBulletPrefabPath;
  engine::GameObject* shell = nullptr;
  // A tank type without an entry gives no shell, yet the code below still runs and returns the
  // tank to Normal.
  if (type >= 0 && type < static_cast<int>(paths.size())) {
    shell = GetWorld().Service<platform::room::RoomClient>().Instantiate(paths[type], startPos, rot);
  }
  if (auto* bullet = shell != nullptr ? shell->GetComponent<BulletController>() : nullptr) {
    bullet->SetBulletForPlaneGun(startPos, rot, GetSecondaryWeaponVelocity(), kSkillShellDistance, tank,
                                 GetSecondaryWeaponDamage());
  }
  // Sent after the wind-up rather than at the order, so flash and sound go with the shell.
  if (auto* view = GetNetworkView()) view->Rpc("RpcPlaySecondaryGunFireEffect", RpcTarget::All);
  tank->SetTankState(TankState::Normal);
}
