/*
 * Fires a pellet shotgun and throws a hook whose copies are kept in step through RPCs.
 * FireSecondaryWeapon sends RpcThrowHook, which starts ThrowHookCoroutine; the hook moves out
 * while _hookPhase is 0, until the range, a hit in HookContact or an incoming pull sets it to 1.
 * The owner then sends RpcPullHook with the caught tank's view id, and PullHookCoroutine brings
 * the hook back and clears the skill's state. ProcessFire stands apart from this: it casts, sums
 * and deals a shot within one call.
 */
#include "game/battle/weapons/HookWeaponController.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/tank/EffectManager.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/tank/TankModelController.h"
#include "game/battle/tank/TankMotor.h"
#include "game/battle/tank/TankSoundController.h"
#include "game/battle/weapons/WeaponHit.h"
#include "game/battle/weapons/WeaponParts.h"
#include "game/battle/weapons/WeaponRpc.h"
#include "game/match/PropHealthController.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/RoomClient.h"

namespace {

using WeaponParts::Obj;
using WeaponParts::Tf;

using platform::room::protocol::RpcTarget;

constexpr engine::Vector3 kGunMuzzle{0, 0, 0.8f};
constexpr float kChainWidth = 0.1f;

// The effect is stopped right after the spawn so that it stays quiet until it is played. A missing
// parent, or a prefab without a particle system, gives null, which Play skips.
engine::ParticleSystem* SpawnEffect(const std::string& prefab, engine::Transform* parent,
                                    const engine::Vector3& localPos = {}) {
  if (parent == nullptr) return nullptr;
  engine::GameObject* effect = EffectManager::SpawnChild(prefab, *parent, localPos);
  auto* particles = effect != nullptr ? effect->GetComponent<engine::ParticleSystem>() : nullptr;
  if (particles != nullptr) particles->Stop();
  return particles;
}

void Play(const engine::Handle<engine::ParticleSystem>& effect) {
  if (engine::ParticleSystem* particles = effect.Get()) particles->Play();
}

// A tally of damage per target, in the order of first hit.
template <class T>
struct Tally {
  // Handles rather than pointers, so that a target destroyed while earlier entries are dealt can
  // be skipped. Pellets of 3 on A, B and A again give A 6 and B 3.
  std::vector<std::pair<engine::Handle<T>, float>> entries;
  void Add(T* target, float damage) {
    for (auto& entry : entries) {
      if (entry.first.Get() == target) {
        entry.second += damage;
        return;
      }
    }
    entries.emplace_back(engine::Handle<T>(target), damage);
  }
};

}  // namespace

HookWeaponController::HookWeaponController() {
  RegisterRpc("RpcPlayGunFireEffect", [this](const RpcCall& call) { RpcPlayGunFireEffect(call); });
  RegisterRpc("RpcPlayHitBlinkEffect",
              [this](const RpcCall& call, const engine::Vector3& pos) { RpcPlayHitBlinkEffect(call, pos); });
  RegisterRpc("RpcThrowHook", [this](const RpcCall& call) { RpcThrowHook(call); });
  RegisterRpc("RpcPullHook", [this](const RpcCall& call, int32_t viewId) { RpcPullHook(call, viewId); });
  RegisterRpc("RpcPlaySkillHitBlinkEffect",
              [this](const RpcCall& call) { RpcPlaySkillHitBlinkEffect(call); });
  RegisterRpc("RpcPlayGroundHitBlinkEffect",
              [this](const RpcCall& call) { RpcPlayGroundHitBlinkEffect(call); });
}

// Has to run before Start, which reads the rest positions and the collider from these parts.
void HookWeaponController::SetParts(const Parts& parts) {
  _hookAnchor = Obj(parts.hookAnchor);
  _hook = Obj(parts.hook);
  _hookLine = Obj(parts.hookLine);
  _emptyShellEffectAnchor = Obj(parts.emptyShellEffectAnchor);
}

TankController* HookWeaponController::GetHookTarget() const {
  return _hookTarget.Get();
}
engine::Transform* HookWeaponController::GetHook() const {
  return Tf(_hook);
}
engine::Transform* HookWeaponController::GetHookLine() const {
  return Tf(_hookLine);
}
engine::Collider* HookWeaponController::GetHookCollider() const {
  return _hookCollider.Get();
}
engine::GameObject* HookWeaponController::GetSecondaryGuide() const {
  return _secondaryGuide.Get();
}
engine::ParticleSystem* HookWeaponController::GetGunFire() const {
  return _gunFire.Get();
}
engine::ParticleSystem* HookWeaponController::GetTankHitBlink() const {
  return _tankHitBlink.Get();
}
engine::ParticleSystem* HookWeaponController::GetGroundHitBlink() const {
  return _groundHitBlink.Get();
}
engine::ParticleSystem* HookWeaponController::GetSkillAttackBlink() const {
  return _skillAttackBlink.Get();
}
engine::ParticleSystem* HookWeaponController::GetSecondaryGunFireEffect() const {
  return _secondaryGunFireEffect.Get();
}

void HookWeaponController::Start() {
  TankWeaponController::Start();
  if (engine::Transform* hook = Tf(_hook)) {
    _hookOriginLocalPos = hook->LocalPosition();
    _hookCollider = hook->GetGameObject().GetComponent<engine::Collider>();
  }
  if (engine::Transform* line = Tf(_hookLine)) _hookLineOriginLocalPos = line->LocalPosition();
  // The head's collider is off at rest and on only from FireSecondaryWeapon to the end of the
  // pull, so a parked hook catches nothing.
  if (engine::Collider* collider = _hookCollider.Get()) collider->SetEnabled(false);
  // A throw speed of 0 or less would never bring the hook out.
  if (!(_hookThrowSpeed > 0)) _hookThrowSpeed = kDefaultThrowSpeed;
  // The default 14 gives a pull speed of 14 * 1.5 = 21. Derived after the check above, it is
  // greater than 0 too, which the division in PullHookCoroutine needs.
  _hookPullSpeed = _hookThrowSpeed * kPullSpeedRatio;
  CreateEffects();
}

void HookWeaponController::CreateEffects() {
  EffectManager* effects = EffectManager::_instance;
  TankModelController* model = GetTankModelPart();
  if (effects == nullptr || model == nullptr) return;
  _gunFire = SpawnEffect(effects->_hookGunFireEffectPrefab, model->GetBarrelTransform(), kGunMuzzle);
  _secondaryGunFireEffect =
      SpawnEffect(effects->_hookSkillFireEffectPrefab, &GetTransform(), _hookOriginLocalPos);
  _tankHitBlink = SpawnEffect(effects->_hookAttackEffectPrefab, &GetTransform());
  // These two ride on the hook, so their RPCs carry no position; _tankHitBlink is instead moved to
  // the position it is sent.
  _groundHitBlink = SpawnEffect(effects->_hookSkillAttackTheWallEffectPrefab, Tf(_hook));
  _skillAttackBlink = SpawnEffect(effects->_hookSkillAttackEffectPrefab, Tf(_hook));
  _emptyShellEffect = SpawnEffect(effects->_gatlingEmptyShellEffectPrefab, Tf(_emptyShellEffectAnchor));
  if (engine::Transform* anchor = model->GetTurretAnchor()) {
    _secondaryGuide.Spawn(effects->_hookSkillGuideUIPrefab, *anchor, GetTransform().Position().y);
  }
}

void HookWeaponController::ProcessFire() {
  // Only the pellets decide this shot; the attack area collects nothing for it.
  SetAttackColliderEnabled(false);
  TankController* tank = GetTank();
  TankModelController* model = GetTankModelPart();
  engine::Transform* barrel = model != nullptr ? model->GetBarrelTransform() : nullptr;
  platform::room::NetworkView* view = GetNetworkView();
  if (tank == nullptr || barrel == nullptr || view == nullptr) return;
  const engine::Vector3 origin = barrel->Position();
  // An angle of 60 gives pellets between -30 and 30 degrees from the barrel's forward, turned
  // about the up axis, so the fan spreads sideways.
  const float half = static_cast<float>(GetPrimaryWeaponAngle()) * 0.5f;
  std::uniform_real_distribution<float> spread(-half, half);
  Tally<TankController> tanks;
  Tally<PropHealthController> props;
  for (int i = 0; i < kPelletCount; ++i) {
    const float angle = half > 0 ? spread(_pelletRandom) : 0.0f;
    const engine::Vector3 dir =
        engine::Quaternion::AngleAxis(angle, engine::Vector3::Up()) * barrel->Forward();
    // The ray stops at the first collider in the layer mask; one with a tag not handled below uses
    // up the pellet without damage.
    auto hit =
        engine::Physics::Raycast(origin, dir, GetPrimaryAttackRange(), static_cast<uint32_t>(GetLayerMask()));
    if (!hit || hit->collider == nullptr) continue;
    // This is the share of one pellet: damage 2 at a ratio of 1.5 is 3, so ten pellets on one tank
    // add up to 30.
    const float damage = GetDamage() * tank->GetPowerUpRatio();
    engine::GameObject& struck = hit->collider->GetGameObject();
    if (struck.CompareTag("Player")) {
      if (TankController* victim = WeaponHit::FindTank(*hit->collider); victim != nullptr && victim != tank)
        tanks.Add(victim, damage);
    } else if (struck.CompareTag("PropTag") || struck.CompareTag("PropTankTag")) {
      if (PropHealthController* prop = WeaponHit::FindProp(*hit->collider)) props.Add(prop, damage);
    }
  }
  // Damage is dealt only after the last ray, so each target gets one call with its sum, and a tank
  // destroyed by this shot cannot open the way for its later pellets.
  for (auto& [handle, sum] : tanks.entries) {
    TankController* victim = handle.Get();
    if (victim == nullptr) continue;
    victim->PlayHitColorEffect();
    if (victim->AttackByEnemy(sum, tank->GetOwner())) tank->ProcessAttack(sum);
    view->Rpc("RpcPlayHitBlinkEffect", RpcTarget::All, victim->GetTransform().Position());
  }
  for (auto& [handle, sum] : props.entries) {
    PropHealthController* prop = handle.Get();
    if (prop == nullptr) continue;
    prop->AddDamage(sum, tank->GetOwner(), true);
    view->Rpc("RpcPlayHitBlinkEffect", RpcTarget::All, prop->GetTransform().Position());
  }
  // Sent once per shot, whether or not a pellet hit.
  view->Rpc("RpcPlayGunFireEffect", RpcTarget::All);
}

void HookWeaponController::OnTriggerEnter(engine::Collider& other) {
  // Only the owner's hook head decides a catch, and only while it is out.
  engine::Collider* hook = _hookCollider.Get();
  // The test of the receiving collider keeps touches of any other trigger from counting as a
  // catch.
  if (!IsMine() || !IsHookBusy() || hook == nullptr || engine::Physics::ReceivingCollider() != hook) return;
  if (TankController* tank = GetTank()) HookContact(*tank, other);
}

// Sorts a touch by tag; an accepted one sets _hookPhase to 1, which makes ThrowHookCoroutine leave
// its loop and announce the pull. The own tank, targets without the needed component and other
// tags change nothing, so the hook flies on.
void HookWeaponController::HookContact(TankController& tank, engine::Collider& other) {
  const float damage = GetSecondaryWeaponDamage() * tank.GetPowerUpRatio();
  engine::GameObject& struck = other.GetGameObject();
  if (struck.CompareTag("Player")) {
    TankController* victim = WeaponHit::FindTank(other);
    if (victim == nullptr || victim == &tank) return;
    victim->PlayHitColorEffect();
    engine::Transform* anchor = Tf(_hookAnchor);
    victim->DraggedToEnemy(anchor != nullptr ? anchor->Position() : GetTransform().Position(),
                           _hookPullSpeed);
    // ThrowHookCoroutine reads this for the view id in RpcPullHook. Props and walls do not set it,
    // so after them the hook returns alone.
    _hookTarget = victim;
    _hookPhase = 1;
    if (victim->AttackByEnemy(damage, tank.GetOwner())) tank.ProcessAttack(damage);
    return Send("RpcPlaySkillHitBlinkEffect");
  }
  if (struck.CompareTag("PropTag") || struck.CompareTag("PropTankTag")) {
    PropHealthController* prop = WeaponHit::FindProp(other);
    if (prop == nullptr) return;
    prop->AddDamage(damage, tank.GetOwner(), true);
    _hookPhase = 1;
    return Send("RpcPlaySkillHitBlinkEffect");
  }
  if (struck.CompareTag("WallTag")) {
    _hookPhase = 1;
    Send("RpcPlayGroundHitBlinkEffect");
  }
}

void HookWeaponController::Send(const char* method) {
  if (auto* view = GetNetworkView()) view->Rpc(method, RpcTarget::All);
}

// Stretches the chain along z and shifts it back by half its length. A length of 4 scales z to 4
// and moves the chain by -2, so a mesh one unit long and centred on its origin keeps its front end
// in place.
void HookWeaponController::SetChain(float length) {
  engine::Transform* line = Tf(_hookLine);
  if (line == nullptr) return;
  line->SetLocalScale({kChainWidth, kChainWidth, length});
  line->SetLocalPosition(_hookLineOriginLocalPos + engine::Vector3(0, 0, -0.5f * length));
}

void HookWeaponController::ResetHook() {
  if (engine::Transform* hook = Tf(_hook)) hook->SetLocalPosition(_hookOriginLocalPos);
  if (engine::Transform* line = Tf(_hookLine)) {
    line->SetLocalScale({kChainWidth, kChainWidth, kChainWidth});
    line->SetLocalPosition(_hookLineOriginLocalPos);
  }
}

engine::Routine HookWeaponController::ThrowHookCoroutine() {
  // RpcThrowHook looks at this flag so that two loops never move the same hook.
  _throwing = true;
  float thrown = 0;
  while (_hookPhase == 0) {
    if (engine::Transform* hook = Tf(_hook))
      hook->SetLocalPosition(_hookOriginLocalPos + engine::Vector3(0, 0, thrown));
    SetChain(thrown);
    thrown += engine::Time::DeltaTime() * _hookThrowSpeed;
    // At speed 14 a range of 7 is passed after about half a second. The hook is placed before the
    // step is added, so it is never put beyond the range.
    if (thrown > GetSecondaryWeaponRange()) _hookPhase = 1;
    co_await engine::NextFrame();
  }
  _throwing = false;
  // The owner alone announces the pull; the other copies wait for it with the hook out.
  if (!IsMine()) co_return;
  TankController* target = _hookTarget.Get();
  platform::room::NetworkView* targetView = target != nullptr ? target->GetNetworkView() : nullptr;
  // The catch travels as a view id, since a peer cannot use the owner's pointer; kNoTarget stands
  // for an empty hook or a target that is gone.
  const int32_t viewId = targetView != nullptr ? targetView->ViewId() : kNoTarget;
  if (auto* view = GetNetworkView()) view->Rpc("RpcPullHook", RpcTarget::All, viewId);
}

engine::Routine HookWeaponController::PullHookCoroutine(uint32_t pull) {
  _pulling = true;
  engine::Transform* hook = Tf(_hook);
  const float d0 =
      hook != nullptr ? engine::Vector3::Distance(GetTransform().Position(), hook->Position()) : 0;
  // A distance of 10.5 at speed 21 takes 0.5 seconds. A distance of 0 skips the loop, so the
  // division by duration below never meets 0.
  const float duration = d0 / _hookPullSpeed;
  float t = 0;
  while (_hookPhase == 1 && t < duration) {
    hook = Tf(_hook);
    if (hook == nullptr) break;
    if (TankController* target = _hookTarget.Get()) {
      const engine::Vector3 at = target->GetTransform().Position();
      // The victim is dragged by its own DraggedToEnemy, so the hook only follows its x and z and
      // keeps its own height.
      hook->SetPosition({at.x, hook->Position().y, at.z});
    } else {
      // Without a victim the hook slides back evenly: from 10.5 over 0.5 seconds, it is 5.25 out
      // at t = 0.25.
      hook->SetLocalPosition(_hookOriginLocalPos + engine::Vector3(0, 0, d0 * (duration - t) / duration));
    }
    SetChain(engine::Vector3::Distance(GetTransform().Position(), hook->Position()));
    t += engine::Time::DeltaTime();
    co_await engine::NextFrame();
    // Checked after the wait, because RpcPullHook may have raised the count meanwhile. This run
    // then leaves _pulling set, as the flag now belongs to the newer one.
    if (pull != _pullCount) co_return;
  }
  _pulling = false;
  ResetHook();
  // A stun or death during the pull keeps its state; only the hook's own channel ends here.
  TankController* tank = GetTank();
  if (tank != nullptr && tank->GetTankState() == TankState::Channeling) tank->SetTankState(TankState::Normal);
  if (engine::Collider* collider = _hookCollider.Get()) collider->SetEnabled(false);
  // Cleared for the next throw, which would otherwise announce this tank as its catch even after
  // hitting nothing.
  _hookTarget = nullptr;
}

void HookWeaponController::RpcPlayGunFireEffect(const RpcCall& call) {
  if (!WeaponRpc::FromOwner(call)) return;
  if (TankController* tank = GetTank(); tank != nullptr && tank->GetTankSound() != nullptr)
    tank->GetTankSound()->PlayFireSfx();
  Play(_gunFire);
  if (engine::ParticleSystem* shells = _emptyShellEffect.Get()) shells->Emit(1);
}

void HookWeaponController::RpcPlayHitBlinkEffect(const RpcCall& call, const engine::Vector3& pos) {
  if (!WeaponRpc::FromOwner(call, pos)) return;
  engine::ParticleSystem* blink = _tankHitBlink.Get();
  if (blink == nullptr) return;
  blink->GetTransform().SetPosition(pos);
  blink->Play();
}

void HookWeaponController::RpcThrowHook(const RpcCall& call) {
  if (!WeaponRpc::FromOwner(call)) return;
  // ThrowHookCoroutine loops only at phase 0, so this comes before its start. A throw still
  // running goes on instead of a second one beginning.
  _hookPhase = 0;
  Play(_secondaryGunFireEffect);
  if (TankController* tank = GetTank(); tank != nullptr && tank->GetTankSound() != nullptr)
    tank->GetTankSound()->PlaySecondaryFireSfx();
  if (!_throwing) StartCoroutine(ThrowHookCoroutine());
}

void HookWeaponController::RpcPullHook(const RpcCall& call, int32_t viewId) {
  if (!WeaponRpc::FromOwner(call)) return;
  // Ends the throw loop on a copy whose hook is still on its way out.
  _hookPhase = 1;
  if (viewId != kNoTarget) {
    platform::room::NetworkView* view = GetWorld().Service<platform::room::RoomClient>().FindView(viewId);
    // A view that is gone leaves _hookTarget as it was; where that is null, the hook comes back
    // alone.
    if (view != nullptr && !view->IsDestroying())
      _hookTarget = view->GetGameObject().GetComponent<TankController>();
  }
  // A newer pull replaces one still running.
  StartCoroutine(PullHookCoroutine(++_pullCount));
}

void HookWeaponController::RpcPlaySkillHitBlinkEffect(const RpcCall& call) {
  if (WeaponRpc::FromOwner(call)) Play(_skillAttackBlink);
}

void HookWeaponController::RpcPlayGroundHitBlinkEffect(const RpcCall& call) {
  if (WeaponRpc::FromOwner(call)) Play(_groundHitBlink);
}

void HookWeaponController::SetSecondaryWeaponAimPoint(const engine::Vector3& pos) {
  _secondaryGuide.PointAt(pos);
  SetOnOffSecondaryRangeEffect(true);
  SetOnOffSecondaryAreaEffect(true);
}

void HookWeaponController::SetOnOffSecondaryRangeEffect(bool isOn) {
  TankWeaponController::SetOnOffSecondaryRangeEffect(isOn);
}

void HookWeaponController::SetOnOffSecondaryAreaEffect(bool isOn) {
  TankWeaponController::SetOnOffSecondaryAreaEffect(isOn);
  _secondaryGuide.SetOn(isOn);
}

// The hook flies along its parent's z axis, not toward startPos or rot, which only the base
// receives. The body is therefore turned to the turret's heading, and the turret is then set to
// the weapon's forward.
void HookWeaponController::FireSecondaryWeapon(const engine::Vector3& startPos,
                                               const engine::Quaternion& rot) {
  TankWeaponController::FireSecondaryWeapon(startPos, rot);
  TankController* tank = GetTank();
  TankModelController* model = GetTankModelPart();
  if (tank == nullptr || model == nullptr) return;
  engine::Transform* turret = model->GetTurretTransform();
  if (TankMotor* motor = tank->GetTankMotor(); motor != nullptr && turret != nullptr)
    motor->SetTankDirection(turret->Forward());
  model->SetTurretDirection(GetTransform().Forward());
  if (engine::Collider* collider = _hookCollider.Get()) collider->SetEnabled(true);
  // PullHookCoroutine ends this state once the hook is back, so a throw has to be followed by a
  // pull.
  tank->SetTankState(TankState::Channeling);
  _hookPhase = 0;
  Send("RpcThrowHook");
}
