/*
 * Fires the Tesla's lightning and its stun shot, and mirrors the effects on the other copies.
 * ProcessFire handles one primary shot: OpenShot sets the area colour and covers fire with no
 * listed target, StrikeToward casts a ray at each listed tank and prop, and StepBolt gives the
 * next bolt slot to what was hit. _currBoltIndex counts the slots used and _struck keeps a target
 * from being damaged twice. Slots, end points and effects change inside the Rpc handlers. SetParts
 * has to run before Start, since CreateEffects builds a hit effect for each end point.
 */
#include "game/battle/weapons/TeslaWeaponController.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/LightningBolt.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/tank/EffectManager.h"
#include "game/battle/tank/TankColorController.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/tank/TankModelController.h"
#include "game/battle/tank/TankSoundController.h"
#include "game/battle/weapons/BulletController.h"
#include "game/battle/weapons/WeaponHit.h"
#include "game/battle/weapons/WeaponParts.h"
#include "game/battle/weapons/WeaponRpc.h"
#include "game/data/Constants.h"
#include "game/match/PropHealthController.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/RoomClient.h"

namespace {

using WeaponParts::Obj;
using WeaponParts::Tf;

using platform::room::protocol::RpcTarget;

constexpr engine::Vector3 kSkillMuzzle{0, 0, 0.2f};

// Null when the spawn fails or the spawned object has no particle system of its own. Callers keep
// the null, and later uses check for it.
engine::ParticleSystem* SpawnEffect(const std::string& prefab, engine::Transform& parent,
                                    const engine::Vector3& localPos = {}) {
  engine::GameObject* effect = EffectManager::SpawnChild(prefab, parent, localPos);
  return effect != nullptr ? effect->GetComponent<engine::ParticleSystem>() : nullptr;
}

void PlayOrStop(engine::ParticleSystem* effect, bool play) {
  if (effect == nullptr) return;
  if (play) {
    effect->Play();
  } else {
    effect->Stop();
  }
}

void PlayOrStop(engine::AudioSource* source, bool play) {
  if (source == nullptr) return;
  if (play) {
    source->Play();
  } else {
    source->Stop();
  }
}

}  // namespace

TeslaWeaponController::TeslaWeaponController() {
  _struck.reserve(16);
  RegisterRpc("RpcSetOnOffLightningBoltEffect", [this](const RpcCall& call, bool isOn, int32_t index) {
    RpcSetOnOffLightningBoltEffect(call, isOn, index);
  });
  RegisterRpc("RpcSetEndPointWorldPosition",
              [this](const RpcCall& call, const engine::Vector3& pos, int32_t index) {
                RpcSetEndPointWorldPosition(call, pos, index);
              });
  RegisterRpc("RpcSetOnOffIdleBoltEffect",
              [this](const RpcCall& call, bool isOn) { RpcSetOnOffIdleBoltEffect(call, isOn); });
  RegisterRpc("RpcSetOnOffGunLightningEffect",
              [this](const RpcCall& call, bool isOn) { RpcSetOnOffGunLightningEffect(call, isOn); });
  RegisterRpc("RpcPlaySecondaryGunFireEffect",
              [this](const RpcCall& call) { RpcPlaySecondaryGunFireEffect(call); });
}

// The three slot lists are filled in step, so one index reaches the line, bolt and end point of
// the same slot. The cap equals the size of _targetPoint, so a valid slot index fits there too.
void TeslaWeaponController::SetParts(const Parts& parts) {
  _lightningLineRenderer.clear();
  _bolt.clear();
  _endPoint.clear();
  const size_t count = std::min<size_t>(parts.slots.size(), kMaxSlots);
  for (size_t i = 0; i < count; ++i) {
    const BoltSlot& slot = parts.slots[i];
    // Slots end at the first incomplete one: with five given and the third lacking its bolt, only
    // the first two are used.
    if (slot.line == nullptr || slot.bolt == nullptr || slot.endPoint == nullptr) break;
    _lightningLineRenderer.emplace_back(slot.line);
    _bolt.emplace_back(slot.bolt);
    _endPoint.emplace_back(Obj(slot.endPoint));
  }
  _idleLightningEffectRenderer = parts.idleLightningEffectRenderer;
  _idleEffectObj = parts.idleEffectObj;
  _lightningSfx = parts.lightningSfx;
  _lightningAttackSfx = parts.lightningAttackSfx;
}

// Reads the line on this copy, which RpcSetOnOffLightningBoltEffect switches, so it tells what is
// showing rather than what was last sent. A destroyed line counts as off.
bool TeslaWeaponController::IsSlotOn(int index) const {
  if (!IsSlot(index)) return false;
  const engine::LineRenderer* line = _lightningLineRenderer[index].Get();
  return line != nullptr && line->IsEnabled();
}

engine::Vector3 TeslaWeaponController::GetTargetPoint(int index) const {
  return IsSlot(index) ? _targetPoint[index] : engine::Vector3();
}

engine::Transform* TeslaWeaponController::GetEndPoint(int index) const {
  return IsSlot(index) ? Tf(_endPoint[index]) : nullptr;
}

engine::ParticleSystem* TeslaWeaponController::GetSlotHitEffect(int index) const {
  // Checked against its own size rather than with IsSlot, because this list stays empty until
  // CreateEffects has run with an EffectManager and a model.
  return index >= 0 && index < static_cast<int>(_endPointHitEffect.size()) ? _endPointHitEffect[index].Get()
                                                                           : nullptr;
}

engine::GameObject* TeslaWeaponController::GetIdleEffectObj() const {
  return _idleEffectObj.Get();
}
engine::GameObject* TeslaWeaponController::GetSecondaryGuide() const {
  return _secondaryGuide.Get();
}
engine::ParticleSystem* TeslaWeaponController::GetGunLightningEffect() const {
  return _gunLightningEffect.Get();
}
engine::ParticleSystem* TeslaWeaponController::GetSecondaryGunFireEffect() const {
  return _secondaryGunFireEffect.Get();
}

void TeslaWeaponController::Start() {
  TankWeaponController::Start();
  CreateEffects();
}

void TeslaWeaponController::CreateEffects() {
  EffectManager* effects = EffectManager::_instance;
  TankModelController* model = GetTankModelPart();
  if (effects == nullptr || model == nullptr) return;
  _endPointHitEffect.clear();
  for (const engine::Handle<engine::GameObject>& endPoint : _endPoint) {
    // A lost end point or a failed spawn still adds an empty entry, which keeps the effect numbers
    // equal to the slot numbers.
    engine::ParticleSystem* hit =
        endPoint.IsAlive() ? SpawnEffect(effects->_teslaPrimaryAttackEffectPrefab, endPoint->GetTransform())
                           : nullptr;
    if (hit != nullptr) {
      hit->GetGameObject().SetName("HitEffect");
      hit->Stop();
    }
    _endPointHitEffect.emplace_back(hit);
  }
  if (engine::Transform* anchor = model->GetTurretAnchor()) {
    _secondaryGuide.Spawn(effects->_teslaSkillGuideUIPrefab, *anchor, GetTransform().Position().y);
  }
  if (engine::Transform* barrel = model->GetBarrelTransform()) {
    _gunLightningEffect = SpawnEffect(effects->_teslaPrimaryGunfireEffectPrefab, *barrel);
    _secondaryGunFireEffect = SpawnEffect(effects->_teslaSkillGunfireEffectPrefab, *barrel, kSkillMuzzle);
    PlayOrStop(_gunLightningEffect.Get(), false);
    PlayOrStop(_secondaryGunFireEffect.Get(), false);
  }
  TankController* tank = GetTank();
  if (tank != nullptr && tank->GetTankColorController() != nullptr && _idleLightningEffectRenderer.IsAlive())
    tank->GetTankColorController()->AddEffectRenderer(_idleLightningEffectRenderer.Get());
}

// Puts the end of each enabled bolt back on its world point every frame, so it holds there even
// when a parent transform moves. Slots that are off are left alone.
void TeslaWeaponController::Update() {
  for (int i = 0; i < GetSlotCount(); ++i) {
    engine::LightningBolt* bolt = _bolt[i].Get();
    engine::Transform* endPoint = Tf(_endPoint[i]);
    if (bolt != nullptr && endPoint != nullptr && bolt->IsEnabled()) endPoint->SetPosition(_targetPoint[i]);
  }
}

void TeslaWeaponController::OnFireWeapon() {
  _currBoltIndex = 0;
}

// The order matters: OpenShot may use a slot itself, the loops use the next ones, and only then is
// the count known for the gun lightning and for switching off what is left over.
void TeslaWeaponController::ProcessFire() {
  TankController* tank = GetTank();
  if (tank == nullptr) return;
  _struck.clear();
  const bool targets = !GetAlreadyHitTankList().empty() || !GetPropHealthList().empty();
  if (targets || GetIsFire()) OpenShot(*tank);
  // Tanks come before props, so props are the first to go without a bolt when slots run short.
  for (const engine::Handle<TankController>& listed : GetAlreadyHitTankList()) {
    TankController* target = listed.Get();
    TankModelController* model = target != nullptr ? target->GetTankModel() : nullptr;
    engine::Transform* anchor = model != nullptr ? model->GetTurretAnchor() : nullptr;
    if (anchor != nullptr) StrikeToward(*tank, anchor->Position(), true);
  }
  for (const engine::Handle<PropHealthController>& listed : GetPropHealthList()) {
    if (PropHealthController* prop = listed.Get())
      StrikeToward(*tank, prop->GetTransform().Position(), false);
  }
  // With eight slots and three bolts thrown, the count is 3: the gun lightning goes on and slots 3
  // to 7 go off. Once fire is released the count drops to 0, so all lit slots go off, even those
  // just used.
  if (!GetIsFire()) _currBoltIndex = 0;
  SendGunLightning(_currBoltIndex > 0);
  SwitchOffSlotsFrom(_currBoltIndex);
  SetAttackColliderEnabled(false);
}

// With targets listed, this only sets the colour and quiets the idle effect, leaving the striking
// to ProcessFire. With none, it looks for a prop straight ahead of the turret, and failing that
// turns the idle effect on.
void TeslaWeaponController::OpenShot(TankController& tank) {
  engine::GameObject* idle = _idleEffectObj.Get();
  const bool idleOn = idle != nullptr && idle->ActiveSelf();
  if (!GetAlreadyHitTankList().empty() || !GetPropHealthList().empty()) {
    SetPrimaryWeaponAreaUIColor(PrimaryWeaponState::Attack);
    if (idleOn) SendIdleBolt(false);
    return;
  }
  SetPrimaryWeaponAreaUIColor(PrimaryWeaponState::Pressed);
  TankModelController* model = GetTankModelPart();
  engine::Transform* anchor = model != nullptr ? model->GetTurretAnchor() : nullptr;
  engine::Transform* turret = model != nullptr ? model->GetTurretTransform() : nullptr;
  if (anchor == nullptr || turret == nullptr) return;
  // The ray starts at the turret anchor but follows the turret's forward. Only the first thing it
  // meets counts, so a prop behind another struck object is not reached.
  auto hit = engine::Physics::Raycast(anchor->Position(), turret->Forward(), GetPrimaryAttackRange(),
                                      static_cast<uint32_t>(GetLayerMask()));
  engine::GameObject* struck = hit && hit->collider != nullptr ? &hit->collider->GetGameObject() : nullptr;
  if (struck != nullptr && (struck->CompareTag("PropTag") || struck->CompareTag("PropTankTag"))) {
    StepBolt(hit->point);
    if (PropHealthController* prop = struck->GetComponentInParent<PropHealthController>()) {
      _struck.push_back(prop);
      prop->AddDamage(GetDamage() * tank.GetPowerUpRatio(), tank.GetOwner(), true);
    }
    return;
  }
  if (!idleOn) SendIdleBolt(true);
}

// Being listed is not enough to be hit. A wall in the way takes the bolt and nothing is damaged,
// and another tank in the way is hit in place of the target. A miss, or a tag not handled here,
// uses no slot.
void TeslaWeaponController::StrikeToward(TankController& tank, const engine::Vector3& target,
                                         bool propHitSfx) {
  TankModelController* model = GetTankModelPart();
  engine::Transform* anchor = model != nullptr ? model->GetTurretAnchor() : nullptr;
  if (anchor == nullptr) return;
  const engine::Vector3 from = anchor->Position();
  const engine::Vector3 way = target - from;
  if (way.Magnitude() < 1e-6f) return;
  auto hit = engine::Physics::Raycast(from, way.Normalized(), GetPrimaryAttackRange(),
                                      static_cast<uint32_t>(GetLayerMask()));
  if (!hit || hit->collider == nullptr) return;
  engine::GameObject& struck = hit->collider->GetGameObject();
  const float damage = GetDamage() * tank.GetPowerUpRatio();
  if (struck.CompareTag("WallTag")) return StepBolt(hit->point);
  if (struck.CompareTag("PropTag") || struck.CompareTag("PropTankTag")) {
    StepBolt(hit->point);
    PropHealthController* prop = WeaponHit::FindProp(*hit->collider);
    // A prop already struck in this shot still gets a bolt end, but no second damage.
    if (prop == nullptr || std::find(_struck.begin(), _struck.end(), prop) != _struck.end()) return;
    _struck.push_back(prop);
    prop->AddDamage(damage, tank.GetOwner(), propHitSfx);
    return;
  }
  if (!struck.CompareTag("Player")) return;
  TankController* victim = WeaponHit::FindTank(*hit->collider);
  // The shooter's own tank neither takes damage nor uses a slot.
  if (victim == nullptr || victim == &tank) return;
  // A tank standing in front of several listed ones takes one hit; the later bolts only end on it.
  if (std::find(_struck.begin(), _struck.end(), victim) == _struck.end()) {
    _struck.push_back(victim);
    victim->PlayHitColorEffect();
    WeaponHit::HitTank(*victim, damage, &tank, tank.GetOwner());
  }
  TankModelController* victimModel = victim->GetTankModel();
  // The bolt ends at the victim's turret, or at the ray's contact point when there is no model or
  // turret.
  engine::Transform* turret = victimModel != nullptr ? victimModel->GetTurretTransform() : nullptr;
  StepBolt(turret != nullptr ? turret->Position() : hit->point);
}

// Takes the slot numbered _currBoltIndex and moves on, so the third bolt of a shot uses slot 2.
// With no slot left it returns without counting further.
void TeslaWeaponController::StepBolt(const engine::Vector3& end) {
  platform::room::NetworkView* view = GetNetworkView();
  if (view == nullptr || !IsSlot(_currBoltIndex)) return;
  // A slot still lit from the previous shot is not switched on again, but its end point is sent
  // each time, since the target may have moved.
  if (!IsSlotOn(_currBoltIndex))
    view->Rpc("RpcSetOnOffLightningBoltEffect", RpcTarget::All, true, int32_t{_currBoltIndex});
  view->Rpc("RpcSetEndPointWorldPosition", RpcTarget::All, end, int32_t{_currBoltIndex});
  ++_currBoltIndex;
}

// Only lit slots get a call: with four slots, first at 2 and just slot 3 lit, one call goes out.
void TeslaWeaponController::SwitchOffSlotsFrom(int first) {
  platform::room::NetworkView* view = GetNetworkView();
  if (view == nullptr) return;
  for (int i = std::max(first, 0); i < GetSlotCount(); ++i) {
    if (IsSlotOn(i)) view->Rpc("RpcSetOnOffLightningBoltEffect", RpcTarget::All, false, int32_t{i});
  }
}

void TeslaWeaponController::SendGunLightning(bool isOn) {
  if (isOn == _gunLightningSent) return;
  _gunLightningSent = isOn;
  if (auto* view = GetNetworkView()) view->Rpc("RpcSetOnOffGunLightningEffect", RpcTarget::All, isOn);
}

void TeslaWeaponController::SendIdleBolt(bool isOn) {
  if (auto* view = GetNetworkView()) view->Rpc("RpcSetOnOffIdleBoltEffect", RpcTarget::All, isOn);
}

// Shared by OnBulletEmpty and OnFireEnd. Each part checks what is on first, so a repeat call once
// everything is off sends nothing.
void TeslaWeaponController::StopAll() {
  SwitchOffSlotsFrom(0);
  SendGunLightning(false);
  engine::GameObject* idle = _idleEffectObj.Get();
  if (idle != nullptr && idle->ActiveSelf()) SendIdleBolt(false);
}

void TeslaWeaponController::OnBulletEmpty() {
  StopAll();
}

void TeslaWeaponController::OnFireEnd() {
  StopAll();
}

void TeslaWeaponController::RpcSetOnOffLightningBoltEffect(const RpcCall& call, bool isOn, int32_t index) {
  if (!WeaponRpc::FromOwner(call)) return;
  // The index arrives with the remote call and is used on several lists, so a number outside the
  // local slots is logged and dropped.
  if (!IsSlot(index)) {
    engine::Log::Warning("[[Weapon]] RpcSetOnOffLightningBoltEffect dropped: no slot " +
                         std::to_string(index));
    return;
  }
  if (engine::LightningBolt* bolt = _bolt[index].Get()) bolt->SetEnabled(isOn);
  // This is the state IsSlotOn reads, and so what StepBolt and SwitchOffSlotsFrom go by.
  if (engine::LineRenderer* line = _lightningLineRenderer[index].Get()) line->SetEnabled(isOn);
  PlayOrStop(GetSlotHitEffect(index), isOn);
  PlayOrStop(_lightningAttackSfx.Get(), isOn);
}

void TeslaWeaponController::RpcSetEndPointWorldPosition(const RpcCall& call, const engine::Vector3& pos,
                                                        int32_t index) {
  if (!WeaponRpc::FromOwner(call, pos)) return;
  if (!IsSlot(index)) {
    engine::Log::Warning("[[Weapon]] RpcSetEndPointWorldPosition dropped: no slot " + std::to_string(index));
    return;
  }
  // Kept for Update, which applies it again each frame while the bolt is on.
  _targetPoint[index] = pos;
  if (engine::Transform* endPoint = Tf(_endPoint[index])) endPoint->SetPosition(pos);
}

void TeslaWeaponController::RpcSetOnOffIdleBoltEffect(const RpcCall& call, bool isOn) {
  if (!WeaponRpc::FromOwner(call)) return;
  PlayOrStop(_lightningSfx.Get(), isOn);
  if (engine::GameObject* idle = _idleEffectObj.Get()) idle->SetActive(isOn);
}

void TeslaWeaponController::RpcSetOnOffGunLightningEffect(const RpcCall& call, bool isOn) {
  if (!WeaponRpc::FromOwner(call)) return;
  PlayOrStop(_gunLightningEffect.Get(), isOn);
}

void TeslaWeaponController::RpcPlaySecondaryGunFireEffect(const RpcCall& call) {
  if (!WeaponRpc::FromOwner(call)) return;
  if (engine::ParticleSystem* effect = _secondaryGunFireEffect.Get()) effect->Play();
  TankController* tank = GetTank();
  if (tank != nullptr && tank->GetTankSound() != nullptr) tank->GetTankSound()->PlaySecondaryFireSfx();
}

// The aim point is not used, as the guide was spawned on the turret anchor. While the guide is
// active, repeat calls return early and leave the range and area effects as they are.
void TeslaWeaponController::SetSecondaryWeaponAimPoint(const engine::Vector3& /*pos*/) {
  engine::GameObject* guide = _secondaryGuide.Get();
  if (guide != nullptr && guide->ActiveSelf()) return;
  if (guide != nullptr) guide->SetActive(true);
  SetOnOffSecondaryRangeEffect(true);
  SetOnOffSecondaryAreaEffect(true);
}

void TeslaWeaponController::SetOnOffSecondaryRangeEffect(bool isOn) {
  TankWeaponController::SetOnOffSecondaryRangeEffect(isOn);
}

// The guide is switched together with the area effect, so turning the area off turns the guide off
// too.
void TeslaWeaponController::SetOnOffSecondaryAreaEffect(bool isOn) {
  TankWeaponController::SetOnOffSecondaryAreaEffect(isOn);
  _secondaryGuide.SetOn(isOn);
}

// The base part runs first, even when there is no tank to go on with. The shot is created through
// the RoomClient and then given its speed, range and damage. The muzzle effect is sent even if the
// creation failed.
void TeslaWeaponController::FireSecondaryWeapon(const engine::Vector3& startPos,
                                                const engine::Quaternion& rot) {
  TankWeaponController::FireSecondaryWeapon(startPos, rot);
  TankController* tank = GetTank();
  if (tank == nullptr) return;
  const auto& paths = Constants::_secondaryBulletPrefabPath;
  const int type = static_cast<int>(TankType::Tesla);
  engine::GameObject* shot =
      GetWorld().Service<platform::room::RoomClient>().Instantiate(paths[type], startPos, rot);
  if (auto* bullet = shot != nullptr ? shot->GetComponent<BulletController>() : nullptr) {
    bullet->SetBulletForPlaneGun(startPos, rot, GetSecondaryWeaponVelocity(), GetSecondaryWeaponRange(), tank,
                                 GetSecondaryWeaponDamage());
  }
  if (auto* view = GetNetworkView()) view->Rpc("RpcPlaySecondaryGunFireEffect", RpcTarget::All);
}
