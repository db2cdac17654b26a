/*
 * Turns accepted shots and the skill into missiles. The base class accepts a shot and shortly
 * afterwards calls ProcessFire, which picks a target; the skill starts two coroutines, one for the
 * missiles and one for the area marker shown to the room. Both kinds of shot end in Launch, which
 * creates the missile through the room client and hands it its flight data. The aim marker is
 * shared: SetSecondaryWeaponAimPoint places it and the barrage reads its position. The barrage
 * lasts only while the tank state is Channeling.
 */
#include "game/battle/weapons/MissileWeaponController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "game/battle/tank/EffectManager.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/tank/TankModelController.h"
#include "game/battle/tank/TankSoundController.h"
#include "game/battle/weapons/BulletController.h"
#include "game/battle/weapons/WeaponAim.h"
#include "game/battle/weapons/WeaponRpc.h"
#include "game/data/Constants.h"
#include "game/match/PropHealthController.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/RoomClient.h"

namespace {

using platform::room::protocol::RpcTarget;

constexpr engine::Vector3 kMarkerOffset{0, 0.15f, 0};
constexpr float kMarkerHeight = 0.15f;
constexpr float kAimHeight = 0.1f;

void Show(engine::GameObject* marker, bool isOn) {
  if (marker != nullptr && marker->ActiveSelf() != isOn) marker->SetActive(isOn);
}

}  // namespace

// The strings are the names that the Rpc calls below use, so a name must change in both places.
MissileWeaponController::MissileWeaponController() {
  RegisterRpc("RpcFireBullet", [this](const RpcCall& call) { RpcFireBullet(call); });
  RegisterRpc("RpcSetOnMissileAreaEffect", [this](const RpcCall& call, const engine::Vector3& pos) {
    RpcSetOnMissileAreaEffect(call, pos);
  });
  RegisterRpc("RpcSetOffMissileAreaEffect",
              [this](const RpcCall& call) { RpcSetOffMissileAreaEffect(call); });
}

void MissileWeaponController::SetMissileWeaponBarrels(std::vector<engine::GameObject*> barrels) {
  _missileWeaponBarrels.assign(barrels.begin(), barrels.end());
}

void MissileWeaponController::Start() {
  TankWeaponController::Start();
  CreateEffects();
}

// Without an EffectManager the handles stay empty. The primary shot does without them, but the
// barrage takes its target from the aim marker and launches nothing when that is gone.
void MissileWeaponController::CreateEffects() {
  EffectManager* effects = EffectManager::_instance;
  if (effects == nullptr) return;
  _missileAreaEffect =
      EffectManager::SpawnChild(effects->_missileSkillAreaUIPrefab, GetTransform(), kMarkerOffset);
  Show(_missileAreaEffect.Get(), false);
  _secondaryRangeEffect =
      EffectManager::SpawnChild(effects->_missileSkillRangeUIPrefab, GetTransform(), kMarkerOffset);
  if (engine::GameObject* range = _secondaryRangeEffect.Get()) {
    _rangeArcRenderer = range->GetComponentInChildren<engine::Renderer>();
    if (engine::Renderer* arc = _rangeArcRenderer.Get()) arc->SetEnabled(false);
  }
  _secondaryAreaEffect =
      EffectManager::SpawnChild(effects->_missileSkillAreaUIPrefab, GetTransform(), kMarkerOffset);
  Show(_secondaryRangeEffect.Get(), false);
  Show(_secondaryAreaEffect.Get(), false);
}

bool MissileWeaponController::Launch(const engine::Vector3& target, float angle, float gravity,
                                     float damage) {
  TankController* tank = GetTank();
  if (tank == nullptr) return false;
  if (_missileWeaponBarrels.empty()) {
    engine::Log::Warning("[[Missile]] no launch tube: no missile");
    return false;
  }
  if (_currentWeaponBarrelIndex >= static_cast<int>(_missileWeaponBarrels.size()))
    _currentWeaponBarrelIndex = 0;
  engine::GameObject* tube = _missileWeaponBarrels[_currentWeaponBarrelIndex].Get();
  // The index moves on before the tube is checked, so a tube that is gone costs one missile and
  // the next call tries its neighbour. With 4 tubes the order is 0, 1, 2, 3, 0.
  _currentWeaponBarrelIndex =
      (_currentWeaponBarrelIndex + 1) % static_cast<int>(_missileWeaponBarrels.size());
  if (tube == nullptr) return false;
  engine::Transform& transform = tube->GetTransform();
  const engine::Vector3 start = transform.Position();
  transform.LookAt(target);
  const auto& paths = Constants::_secondaryBulletPrefabPath;
  const int type = static_cast<int>(tank->GetTankType());
  if (type < 0 || type >= static_cast<int>(paths.size())) return false;
  engine::GameObject* missile =
      GetWorld().Service<platform::room::RoomClient>().Instantiate(paths[type], start, transform.Rotation());
  auto* bullet = missile != nullptr ? missile->GetComponent<BulletController>() : nullptr;
  if (bullet == nullptr) return false;
  bullet->SetAngle(angle);
  bullet->SetGravity(gravity);
  // The start is dropped to height 0 while the target keeps its own height. A tube at (0, 2, 0)
  // and a target at (3, 0, 4) give the ground distance 5, not the 5.39 of the straight line.
  const float distance = engine::Vector3::Distance(target, {start.x, 0, start.z});
  bullet->SetBulletForHowitzer(start, transform.Rotation(), distance, tank, damage);
  if (auto* view = GetNetworkView()) view->Rpc("RpcFireBullet", RpcTarget::All);
  return true;
}

// Works on what the attack area has collected since the shot was accepted. A collected tank goes
// before a prop, even a nearer one; with neither, the missile is aimed along the turret's
// direction at half a unit past the range, so range 8 gives 8.5.
void MissileWeaponController::ProcessFire() {
  TankController* tank = GetTank();
  TankModelController* model = GetTankModelPart();
  const engine::Transform* anchor = model != nullptr ? model->GetTurretAnchor() : nullptr;
  if (tank == nullptr || anchor == nullptr) {
    SetAttackColliderEnabled(false);
    return;
  }
  const engine::Vector3 own = tank->GetTransform().Position();
  engine::Vector3 target = own + anchor->Forward() * (GetPrimaryAttackRange() + 0.5f);
  PrimaryWeaponState state = PrimaryWeaponState::Pressed;
  if (TankController* nearest = WeaponAim::NearestTank(GetAlreadyHitTankList(), own)) {
    target = nearest->GetTransform().Position();
    state = PrimaryWeaponState::Attack;
  } else if (PropHealthController* prop = WeaponAim::NearestProp(GetPropHealthList(), own)) {
    target = prop->GetTransform().Position();
    state = PrimaryWeaponState::Attack;
  }
  SetPrimaryWeaponAreaUIColor(state);
  Launch(target, kPrimaryAngle, kPrimaryGravity, GetDamage());
  // Closes the collecting window that FireWeapon opened; the early return above does the same.
  SetAttackColliderEnabled(false);
}

void MissileWeaponController::RpcFireBullet(const RpcCall& call) {
  if (!WeaponRpc::FromOwner(call)) return;
  TankController* tank = GetTank();
  if (tank != nullptr && tank->GetTankSound() != nullptr) tank->GetTankSound()->PlayFireSfx();
}

void MissileWeaponController::RpcSetOnMissileAreaEffect(const RpcCall& call, const engine::Vector3& pos) {
  if (!WeaponRpc::FromOwner(call, pos)) return;
  engine::GameObject* area = _missileAreaEffect.Get();
  if (area == nullptr) return;
  // Placed before it is shown, so that it does not appear at its former spot first. Only x and z
  // come from the call.
  area->GetTransform().SetPosition({pos.x, kMarkerHeight, pos.z});
  Show(area, true);
}

void MissileWeaponController::RpcSetOffMissileAreaEffect(const RpcCall& call) {
  if (!WeaponRpc::FromOwner(call)) return;
  Show(_missileAreaEffect.Get(), false);
}

void MissileWeaponController::SetSecondaryWeaponAimPoint(const engine::Vector3& pos) {
  const engine::Vector3 own = GetTransform().Position();
  // The aim point gets a fixed height and is pulled back to the skill range: from (0, 0.1, 0) with
  // range 10, a point at (20, 5, 0) puts the marker at (10, 0.15, 0).
  const engine::Vector3 raw = engine::Vector3(pos.x, kAimHeight, pos.z) - own;
  const float range = GetSecondaryWeaponRange();
  const engine::Vector3 offset = engine::Vector3::ClampMagnitude(raw, range);
  if (engine::GameObject* arc = _secondaryRangeEffect.Get()) {
    if (range > 0) arc->GetTransform().SetLocalScale({1, raw.Magnitude() / range, 1});
    // An aim point on the tank itself gives no direction, so the arc keeps its last one.
    if (offset.Magnitude() > 1e-6f) arc->GetTransform().SetForward(offset);
  }
  if (engine::GameObject* marker = _secondaryAreaEffect.Get()) {
    const engine::Vector3 at = own + offset;
    marker->GetTransform().SetPosition({at.x, kMarkerHeight, at.z});
  }
  SetOnOffSecondaryRangeEffect(true);
  SetOnOffSecondaryAreaEffect(true);
}

void MissileWeaponController::SetOnOffSecondaryRangeEffect(bool isOn) {
  TankWeaponController::SetOnOffSecondaryRangeEffect(isOn);
  if (engine::Renderer* arc = _rangeArcRenderer.Get()) arc->SetEnabled(isOn);
  Show(_secondaryRangeEffect.Get(), isOn);
}

void MissileWeaponController::SetOnOffSecondaryAreaEffect(bool isOn) {
  TankWeaponController::SetOnOffSecondaryAreaEffect(isOn);
  Show(_secondaryAreaEffect.Get(), isOn);
}

void MissileWeaponController::FireSecondaryWeapon(const engine::Vector3& startPos,
                                                  const engine::Quaternion& rot) {
  TankWeaponController::FireSecondaryWeapon(startPos, rot);
  TankController* tank = GetTank();
  if (tank == nullptr) return;
  // Set before the coroutines start, because both give up when the tank is not in this state.
  tank->SetTankState(TankState::Channeling);
  StartCoroutine(FireSecondaryWeaponCoroutine());
  StartCoroutine(DelayedPlayMissionAreaEffect());
}

engine::Routine MissileWeaponController::FireSecondaryWeaponCoroutine() {
  SetOnOffTankAttackAreaUI(false);
  // Launches come every 0.0625 s, the last one 31 intervals or about 1.94 s after the first. Tank
  // and marker are fetched again on each round, as either may have gone during the wait.
  for (int count = 0; count < kBarrageCount; ++count) {
    TankController* tank = GetTank();
    engine::GameObject* marker = _secondaryAreaEffect.Get();
    // Another state means that something else has ended the skill; the loop then leaves that state
    // alone and only has the area marker hidden.
    if (tank == nullptr || marker == nullptr || tank->GetTankState() != TankState::Channeling) {
      if (auto* view = GetNetworkView()) view->Rpc("RpcSetOffMissileAreaEffect", RpcTarget::All);
      break;
    }
    // The circle's y becomes the world's z: (0.5, -0.2) with spread 3 moves the target by (1.5, 0,
    // -0.6). The marker's position is read anew, so moving the aim marker also moves the missiles
    // still to come.
    const engine::Vector2 spot = engine::Random::InsideUnitCircle() * kBarrageSpread;
    const engine::Vector3 target = marker->GetTransform().Position() + engine::Vector3(spot.x, 0, spot.y);
    Launch(target, kBarrageAngle, kBarrageGravity, GetSecondaryWeaponDamage());
    // The tank is freed with the last launch, while the attack fan returns one interval later.
    if (count + 1 == kBarrageCount) {
      tank->SetTankState(TankState::Normal);
      if (auto* view = GetNetworkView()) view->Rpc("RpcSetOffMissileAreaEffect", RpcTarget::All);
    }
    co_await engine::WaitForSeconds(kBarrageInterval);
  }
  SetOnOffTankAttackAreaUI(true);
}

engine::Routine MissileWeaponController::DelayedPlayMissionAreaEffect() {
  co_await engine::WaitForSeconds(kAreaDelay);
  TankController* tank = GetTank();
  engine::GameObject* marker = _secondaryAreaEffect.Get();
  // A barrage that ended during the delay has already sent its call to hide the marker; showing it
  // now would leave it on.
  if (tank == nullptr || marker == nullptr || tank->GetTankState() != TankState::Channeling) co_return;
  if (auto* view = GetNetworkView())
    view->Rpc("RpcSetOnMissileAreaEffect", RpcTarget::All, marker->GetTransform().Position());
}
