/*
 * Fires a machine gun by single rays and throws the mine of the skill. For a shot, ProcessFire
 * casts the ray, HitStruck handles what it struck, and RpcFireBullet shows muzzle flash, shell
 * case and tracer on the copies. The looping fire sound is bracketed by OnFireWeapon and
 * StopFiring through _isFireSoundOn. For the skill, SetSecondaryWeaponAimPoint places the area
 * marker and FireSecondaryWeapon later reads the throwing distance from it, so aiming has to come
 * before firing. Start creates the effects and markers all of this uses.
 */
#include "game/battle/weapons/GatlingWeaponController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/tank/EffectManager.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/tank/TankModelController.h"
#include "game/battle/tank/TankSoundController.h"
#include "game/battle/weapons/BulletController.h"
#include "game/battle/weapons/BulletTrailController.h"
#include "game/battle/weapons/HomingShellFlight.h"
#include "game/battle/weapons/WeaponAim.h"
#include "game/battle/weapons/WeaponRpc.h"
#include "game/data/Constants.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/RoomClient.h"

namespace {

using platform::room::protocol::RpcTarget;

constexpr engine::Vector3 kGunFireOffset{0, 0.05f, 0.24f};
constexpr engine::Vector3 kMarkerOffset{0, 0.15f, 0};
// A world height, unlike kMarkerOffset, which is relative to the weapon: an aimed marker stays at
// this height whatever the height of the tank.
constexpr float kMarkerHeight = 0.15f;
constexpr float kAimHeight = 0.1f;

engine::GameObject* SpawnObject(const std::string& prefab, engine::Transform& parent,
                                const engine::Vector3& localPos = {}) {
  return EffectManager::SpawnChild(prefab, parent, localPos);
}

engine::ParticleSystem* SpawnEffect(const std::string& prefab, engine::Transform& parent,
                                    const engine::Vector3& localPos = {}) {
  engine::GameObject* effect = SpawnObject(prefab, parent, localPos);
  return effect != nullptr ? effect->GetComponent<engine::ParticleSystem>() : nullptr;
}

// One effect object serves all hits of its kind, so it is moved to the new point before it plays.
void PlayAt(engine::ParticleSystem* effect, const engine::Vector3& pos) {
  if (effect == nullptr) return;
  effect->GetTransform().SetPosition(pos);
  effect->Play();
}

// Aiming calls this again with each new aim point, so a marker that is already active and playing
// is left alone rather than restarted. Activation comes before Play so that the effect is started
// on an active object.
void Switch(engine::GameObject* marker, bool isOn) {
  if (marker == nullptr) return;
  if (marker->ActiveSelf() != isOn) marker->SetActive(isOn);
  engine::ParticleSystem* effect = marker->GetComponent<engine::ParticleSystem>();
  if (effect == nullptr) return;
  if (!isOn) {
    effect->Stop();
  } else if (!effect->IsPlaying()) {
    effect->Play();
  }
}

}  // namespace

GatlingWeaponController::GatlingWeaponController() {
  RegisterRpc("RpcPlayFireSound", [this](const RpcCall& call) { RpcPlayFireSound(call); });
  RegisterRpc("RpcStopFireSound", [this](const RpcCall& call) { RpcStopFireSound(call); });
  RegisterRpc("RpcFireBullet",
              [this](const RpcCall& call, float distance) { RpcFireBullet(call, distance); });
  RegisterRpc("RpcPlayHitBlinkEffect", [this](const RpcCall& call, const engine::Vector3& pos,
                                              bool isHitSfx) { RpcPlayHitBlinkEffect(call, pos, isHitSfx); });
  RegisterRpc("RpcPlayGroundHitBlinkEffect", [this](const RpcCall& call, const engine::Vector3& pos) {
    RpcPlayGroundHitBlinkEffect(call, pos);
  });
}

void GatlingWeaponController::SetMachineGun(engine::Transform* machineGun) {
  // The handle refers to the game object and the transform is fetched from it at each use; null
  // clears the part, and Update then skips the spin.
  _machineGun = machineGun != nullptr ? &machineGun->GetGameObject() : nullptr;
}

void GatlingWeaponController::SetEmptyShellAnchor(engine::Transform* anchor) {
  _emptyShellAnchor = anchor != nullptr ? &anchor->GetGameObject() : nullptr;
}

void GatlingWeaponController::Start() {
  TankWeaponController::Start();
  CreateEffects();
}

// Needs both the EffectManager and the tank model. Without either, the handles stay empty: shots
// still count but show no effects, and the skill throws no mine because FireSecondaryWeapon
// requires the area marker.
void GatlingWeaponController::CreateEffects() {
  EffectManager* effects = EffectManager::_instance;
  TankModelController* model = GetTankModelPart();
  if (effects == nullptr || model == nullptr) return;
  // Tracer and muzzle flash hang on the barrel, so they follow when a shot turns it toward its
  // hit.
  if (engine::Transform* barrel = model->GetBarrelTransform()) {
    if (engine::GameObject* trail = SpawnObject(effects->_gatlingBulletPrefab, *barrel)) {
      _bulletTrailCtrl = trail->GetComponent<BulletTrailController>();
    }
    _gunFire = SpawnEffect(effects->_gatlingPrimaryGunfireEffectPrefab, *barrel, kGunFireOffset);
  }
  _tankHitBlink = SpawnEffect(effects->_gatlingPrimaryHitByTankEffectPrefab, GetTransform());
  _groundHitBlink = SpawnEffect(effects->_gatlingPrimaryHitByWallEffectPrefab, GetTransform());
  if (engine::GameObject* anchor = _emptyShellAnchor.Get()) {
    _emptyShellEffect = SpawnEffect(effects->_gatlingEmptyShellEffectPrefab, anchor->GetTransform());
  }
  _secondaryRangeEffect = SpawnObject(effects->_gatlingSkillRangeUIPrefab, GetTransform(), kMarkerOffset);
  _secondaryAreaEffect = SpawnObject(effects->_gatlingSkillAreaUIPrefab, GetTransform(), kMarkerOffset);
  // The markers show only while the skill is aimed.
  Switch(_secondaryRangeEffect.Get(), false);
  Switch(_secondaryAreaEffect.Get(), false);
}

void GatlingWeaponController::Update() {
  if (!IsMine()) return;
  const float dt = engine::Time::DeltaTime();
  if (engine::GameObject* gun = _machineGun.Get()) gun->GetTransform().Rotate({0, 0, _rotateSpeed * dt});
  // The speed drops by _maxRotateSpeed each second, so a gun at full speed stops after one second
  // and one at half speed after half a second. The max keeps the last step from turning it
  // backwards.
  _rotateSpeed = _rotateSpeed > 0 ? std::max(0.0f, _rotateSpeed - _maxRotateSpeed * dt) : 0;
}

// The tank moves at its attack velocity from here until StopFiring restores the original one.
void GatlingWeaponController::OnFireWeapon() {
  TankController* tank = GetTank();
  if (tank != nullptr) tank->SetMoveVelocity(tank->GetAttackMoveVelocity());
  _isFireSoundOn = true;
  if (auto* view = GetNetworkView()) view->Rpc("RpcPlayFireSound", RpcTarget::All);
}

void GatlingWeaponController::OnBulletEmpty() {
  StopFiring();
}

void GatlingWeaponController::OnFireEnd() {
  StopFiring();
}

// Reached both when the bullets run out and when firing ends, which can follow each other. The
// velocity is restored each time, but the flag lets just one RpcStopFireSound go out for each
// started sound.
void GatlingWeaponController::StopFiring() {
  if (TankController* tank = GetTank()) tank->SetOriginVelocity();
  if (!_isFireSoundOn) return;
  _isFireSoundOn = false;
  if (auto* view = GetNetworkView()) view->Rpc("RpcStopFireSound", RpcTarget::All);
}

void GatlingWeaponController::ProcessFire() {
  TankController* tank = GetTank();
  TankModelController* model = GetTankModelPart();
  platform::room::NetworkView* view = GetNetworkView();
  const WeaponAim::TurretRay ray = tank != nullptr && model != nullptr
                                       ? WeaponAim::AimFromTurret(*this, *tank, *model)
                                       : WeaponAim::TurretRay{};
  // Without a usable ray or a view the shot is dropped, but the attack area is still switched off,
  // as it is after a completed shot.
  if (!ray.valid || view == nullptr) {
    SetAttackColliderEnabled(false);
    return;
  }
  SetPrimaryWeaponAreaUIColor(ray.state);
  // A miss keeps the full range, so the tracer is drawn to the end of the reach.
  float distance = GetPrimaryAttackRange();
  const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(
      ray.origin, ray.direction, GetPrimaryAttackRange(), static_cast<uint32_t>(GetLayerMask()));
  engine::Transform* barrel = model->GetBarrelTransform();
  const engine::Vector3 anchorForward = model->GetTurretAnchor()->Forward();
  if (hit && hit->collider != nullptr) {
    distance = engine::Vector3::Distance(ray.origin, hit->point);
    HitStruck(*hit->collider, hit->point);
  } else if (barrel != nullptr) {
    // Undoes the tilt that an earlier hit gave the barrel.
    barrel->SetForward(anchorForward);
  }
  const float barrelZ = barrel != nullptr ? barrel->LocalPosition().z : 0;
  // Close up the tracer would be negative.
  view->Rpc("RpcFireBullet", RpcTarget::All, std::max(0.0f, distance - barrelZ));
  SetAttackColliderEnabled(false);
}

// Uses tank, model and view without checking them, so it may be called only behind ProcessFire's
// guard. A wall gets just the ground effect; anything else goes to HomingShellFlight::Arrive with
// the weapon's damage.
void GatlingWeaponController::HitStruck(engine::Collider& struck, const engine::Vector3& point) {
  TankController* tank = GetTank();
  TankModelController* model = GetTankModelPart();
  platform::room::NetworkView* view = GetNetworkView();
  engine::GameObject& object = struck.GetGameObject();
  if (object.CompareTag("WallTag")) {
    view->Rpc("RpcPlayGroundHitBlinkEffect", RpcTarget::All, point);
  } else {
    HomingShellFlight::Arrive(*tank, *view, GetDamage(), object, point);
  }
  if (engine::Transform* barrel = model->GetBarrelTransform()) {
    const engine::Vector3 toHit = (point - barrel->Position()).Normalized();
    // The barrel turns halfway from the turret's forward toward the hit: (0, 0, 1) and (0.6, 0,
    // 0.8) blend to (0.3, 0, 0.9).
    barrel->SetForward(engine::Vector3::Lerp(model->GetTurretAnchor()->Forward(), toHit, 0.5f));
  }
}

void GatlingWeaponController::RpcPlayFireSound(const RpcCall& call) {
  if (!WeaponRpc::FromOwner(call)) return;
  TankController* tank = GetTank();
  if (tank != nullptr && tank->GetTankSound() != nullptr) tank->GetTankSound()->PlayFireSfxLoop();
}

void GatlingWeaponController::RpcStopFireSound(const RpcCall& call) {
  if (!WeaponRpc::FromOwner(call)) return;
  TankController* tank = GetTank();
  if (tank != nullptr && tank->GetTankSound() != nullptr) tank->GetTankSound()->StopFireSfx();
}

void GatlingWeaponController::RpcFireBullet(const RpcCall& call, float distance) {
  if (!WeaponRpc::FromOwner(call)) return;
  if (engine::ParticleSystem* gunFire = _gunFire.Get()) gunFire->Play();
  if (engine::ParticleSystem* shells = _emptyShellEffect.Get()) shells->Emit(1);
  // The distance comes over the network. Clamping would let NaN through, so a value that is not
  // finite draws no tracer, while the flash and the shell case still play; a finite one is cut to
  // the weapon's range.
  if (BulletTrailController* trail = _bulletTrailCtrl.Get(); trail != nullptr && std::isfinite(distance)) {
    trail->PlayEffect(std::clamp(distance, 0.0f, GetPrimaryAttackRange()), 0);
  }
}

// The flag governs only the sound; the blink is shown either way.
void GatlingWeaponController::RpcPlayHitBlinkEffect(const RpcCall& call, const engine::Vector3& pos,
                                                    bool isHitSfx) {
  if (!WeaponRpc::FromOwner(call, pos)) return;
  TankController* tank = GetTank();
  if (isHitSfx && tank != nullptr && tank->GetTankSound() != nullptr) tank->GetTankSound()->PlayHitSfx();
  PlayAt(_tankHitBlink.Get(), pos);
}

void GatlingWeaponController::RpcPlayGroundHitBlinkEffect(const RpcCall& call, const engine::Vector3& pos) {
  if (!WeaponRpc::FromOwner(call, pos)) return;
  TankController* tank = GetTank();
  if (tank != nullptr && tank->GetTankSound() != nullptr) tank->GetTankSound()->PlayHitSfx();
  PlayAt(_groundHitBlink.Get(), pos);
}

void GatlingWeaponController::SetSecondaryWeaponAimPoint(const engine::Vector3& pos) {
  const engine::Vector3 own = GetTransform().Position();
  // An aim point beyond the range is pulled back along its direction. With the weapon at the
  // origin and a range of 6, aiming at x = 10 puts the marker at about x = 6. The height
  // difference counts toward the clamped length, but the marker's own height is then set
  // separately.
  const engine::Vector3 offset = engine::Vector3::ClampMagnitude(
      engine::Vector3(pos.x, kAimHeight, pos.z) - own, GetSecondaryWeaponRange());
  if (engine::GameObject* marker = _secondaryAreaEffect.Get()) {
    const engine::Vector3 at = own + offset;
    marker->GetTransform().SetPosition({at.x, kMarkerHeight, at.z});
  }
  SetOnOffSecondaryRangeEffect(true);
  SetOnOffSecondaryAreaEffect(true);
}

void GatlingWeaponController::SetOnOffSecondaryRangeEffect(bool isOn) {
  TankWeaponController::SetOnOffSecondaryRangeEffect(isOn);
  Switch(_secondaryRangeEffect.Get(), isOn);
}

void GatlingWeaponController::SetOnOffSecondaryAreaEffect(bool isOn) {
  TankWeaponController::SetOnOffSecondaryAreaEffect(isOn);
  Switch(_secondaryAreaEffect.Get(), isOn);
}

// The throw is measured to the marker where it is now. As a child of the weapon, the marker has
// moved along with the tank since it was last aimed.
void GatlingWeaponController::FireSecondaryWeapon(const engine::Vector3& startPos,
                                                  const engine::Quaternion& rot) {
  TankWeaponController::FireSecondaryWeapon(startPos, rot);
  TankController* tank = GetTank();
  engine::GameObject* marker = _secondaryAreaEffect.Get();
  if (tank == nullptr || marker == nullptr) return;
  const int type = static_cast<int>(tank->GetTankType());
  const auto& paths = Constants::_secondaryBulletPrefabPath;
  // The tank type indexes the path table, so a type outside it throws nothing instead of reading
  // past the end.
  if (type < 0 || type >= static_cast<int>(paths.size())) return;
  engine::GameObject* mine =
      GetWorld().Service<platform::room::RoomClient>().Instantiate(paths[type], startPos, rot);
  auto* bullet = mine != nullptr ? mine->GetComponent<BulletController>() : nullptr;
  if (bullet == nullptr) return;
  // The start is flattened to height 0 while the marker keeps its own, which hardly matters: 5
  // units across and 0.15 up give about 5.002.
  const float distance =
      engine::Vector3::Distance({startPos.x, 0, startPos.z}, marker->GetTransform().Position());
  // The damage is passed without the power-up ratio, because the mine applies the ratio itself
  // when its fuse ends; multiplying here as well would count it twice.
  bullet->SetBulletForHowitzer(startPos, rot, distance, tank, GetSecondaryWeaponDamage());
}
