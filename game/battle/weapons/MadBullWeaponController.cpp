/*
 * Runs a melee weapon whose ram head is both the moving part and the hit sensor. A shot tweens the
 * head out and back, while the skill runs as a coroutine that winds up, arms the head and drives
 * the tank forward. Both report through OnTriggerEnter, which uses the tank's state to choose
 * between punch and dash rules. Contacts apply damage directly, but sounds and flashes go through
 * remote calls, so each copy plays them from the same handlers. SetParts has to come before Start,
 * which reads the head and the effect anchors.
 */
#include "game/battle/weapons/MadBullWeaponController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/tank/EffectManager.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/tank/TankModelController.h"
#include "game/battle/tank/TankMotor.h"
#include "game/battle/tank/TankSoundController.h"
#include "game/battle/weapons/ShieldController.h"
#include "game/battle/weapons/WeaponHit.h"
#include "game/battle/weapons/WeaponParts.h"
#include "game/battle/weapons/WeaponRpc.h"
#include "game/match/PropHealthController.h"
#include "platform/room/client/NetworkView.h"

namespace {

using WeaponParts::Obj;
using WeaponParts::Tf;

using platform::room::protocol::RpcTarget;

// Stops the effect right after spawning it, so that it stays idle until a remote call plays it. A
// missing parent, a failed spawn or a prefab without a particle system gives null, which Play
// later ignores.
engine::ParticleSystem* SpawnEffect(const std::string& prefab, engine::Transform* parent) {
  if (parent == nullptr) return nullptr;
  engine::GameObject* effect = EffectManager::SpawnChild(prefab, *parent);
  auto* particles = effect != nullptr ? effect->GetComponent<engine::ParticleSystem>() : nullptr;
  if (particles != nullptr) particles->Stop();
  return particles;
}

// An empty handle is skipped, so callers need not know whether CreateEffects managed to spawn the
// effect.
void Play(const engine::Handle<engine::ParticleSystem>& effect, bool play = true) {
  engine::ParticleSystem* particles = effect.Get();
  if (particles == nullptr) return;
  if (play) {
    particles->Play();
  } else {
    particles->Stop();
  }
}

TankSoundController* SoundOf(TankController* tank) {
  return tank != nullptr ? tank->GetTankSound() : nullptr;
}

}  // namespace

MadBullWeaponController::MadBullWeaponController() {
  // These names must match the strings given to Rpc and Send exactly, and the parameters after the
  // call must match what is sent: nothing for the attack boost, one bool for the other three.
  RegisterRpc("RpcPlayAttackBoostEffect", [this](const RpcCall& call) { RpcPlayAttackBoostEffect(call); });
  RegisterRpc("RpcPlayHitBlinkEffect",
              [this](const RpcCall& call, bool isHitSfx) { RpcPlayHitBlinkEffect(call, isHitSfx); });
  RegisterRpc("RpcPlaySecondaryHitBlinkEffect",
              [this](const RpcCall& call, bool isHitSfx) { RpcPlaySecondaryHitBlinkEffect(call, isHitSfx); });
  RegisterRpc("RpcSetOnOffSkillBoostEffect",
              [this](const RpcCall& call, bool isOn) { RpcSetOnOffSkillBoostEffect(call, isOn); });
}

void MadBullWeaponController::SetParts(const Parts& parts) {
  // The transforms are kept as handles to their game objects, and Tf turns a handle back into a
  // transform at each use. A part that is gone then reads as null instead of leaving a dangling
  // pointer.
  _headTransform = Obj(parts.head);
  _attackBoostEffectAnchor = Obj(parts.attackBoostEffectAnchor);
  _skillBoostEffectAnchor = Obj(parts.skillBoostEffectAnchor);
  _secondaryGuidePrefab = parts.secondaryGuidePrefab;
  _secondaryAttackHitSfx = parts.secondaryAttackHitSfx;
}

engine::Transform* MadBullWeaponController::GetHeadTransform() const {
  return Tf(_headTransform);
}
engine::Collider* MadBullWeaponController::GetHeadCollider() const {
  return _headCollider.Get();
}
engine::GameObject* MadBullWeaponController::GetSecondaryGuide() const {
  return _secondaryGuide.Get();
}
engine::ParticleSystem* MadBullWeaponController::GetSonicBoomEffect() const {
  return _sonicBoomEffect.Get();
}
engine::ParticleSystem* MadBullWeaponController::GetTankHitBlink() const {
  return _tankHitBlink.Get();
}
engine::ParticleSystem* MadBullWeaponController::GetGroundHitBlink() const {
  return _groundHitBlink.Get();
}
engine::ParticleSystem* MadBullWeaponController::GetBoostFire() const {
  return _boostFire.Get();
}

void MadBullWeaponController::Start() {
  TankWeaponController::Start();
  if (engine::Transform* head = Tf(_headTransform)) {
    // The rest position is recorded once, before any punch moves the head. Later punches return to
    // this value and not to wherever the head happens to be, so repeated punches cannot make it
    // drift.
    _originHeadPos = head->LocalPosition();
    // The reach is added along local z, the axis of the head's parent: a head resting at z 0.2
    // punches out to z 0.8.
    _attackHeadPos = _originHeadPos + engine::Vector3(0, 0, kPunchReach);
    _headCollider = head->GetGameObject().GetComponent<engine::Collider>();
  }
  // The shot step arms the head instead of the attack area, which stays off.
  SetAttackColliderEnabled(false);
  // The swap follows the disabling call above, so that call still acts on the old attack area.
  // From here on the base class's attack collider is the head.
  SetAttackCollider(_headCollider.Get());
  // The head starts disarmed, so touching something before the first shot does not count as a
  // strike.
  SetHeadArmed(false);
  CreateEffects();
}

void MadBullWeaponController::CreateEffects() {
  EffectManager* effects = EffectManager::_instance;
  TankModelController* model = GetTankModelPart();
  // Without the manager or the model no effect and no aiming guide is created. Punches and dashes
  // still work, since the effect handles simply stay empty.
  if (effects == nullptr || model == nullptr) return;
  engine::Transform* barrel = model->GetBarrelTransform();
  _sonicBoomEffect = SpawnEffect(effects->_hammerSonicBoomEffectPrefab, barrel);
  _tankHitBlink = SpawnEffect(effects->_hammerPrimaryAttackEffectPrefab, barrel);
  _groundHitBlink = SpawnEffect(effects->_hammerPrimaryAttackTheWallEffectPrefab, barrel);
  _attackBoost = SpawnEffect(effects->_hammerAttackBoostEffectPrefab, Tf(_attackBoostEffectAnchor));
  _boostFire = SpawnEffect(effects->_hammerSkillBoostEffectPrefab, Tf(_skillBoostEffectAnchor));
  _skillSonicBoomEffect = SpawnEffect(effects->_hammerSkillSonicBoomEffectPrefab, barrel);
  // The trail anchors are looked up by path below this object, so renaming a node in the tank's
  // hierarchy breaks the lookup. SpawnEffect takes a null anchor and leaves that trail out.
  _leftSkillMoveTrailEffect = SpawnEffect(effects->_hammerSkillMoveEffectPrefab,
                                          GetTransform().Find("Tank/Body/LeftMoveEffectAnchor"));
  _rightSkillMoveTrailEffect = SpawnEffect(effects->_hammerSkillMoveEffectPrefab,
                                           GetTransform().Find("Tank/Body/RightMoveEffectAnchor"));
  if (engine::Transform* anchor = model->GetTurretAnchor()) {
    // The guide hangs on the turret anchor but is given this object's world height as its level.
    _secondaryGuide.Spawn(_secondaryGuidePrefab, *anchor, GetTransform().Position().y);
  }
}

// Enabling the collider is what lets the head report contacts, so this is the switch between a
// harmless head and a striking one. Without a collider it does nothing.
void MadBullWeaponController::SetHeadArmed(bool armed) {
  if (engine::Collider* collider = _headCollider.Get()) collider->SetEnabled(armed);
}

void MadBullWeaponController::ProcessFire() {
  // The announcement goes out before the head is looked up, so the boost effect and fire sound
  // play even on a tank that has no head part.
  if (auto* view = GetNetworkView()) view->Rpc("RpcPlayAttackBoostEffect", RpcTarget::All);
  engine::Transform* head = Tf(_headTransform);
  if (head == nullptr) return;
  engine::Tweens& tweens = engine::Tweens::Current();
  // A punch still under way ends at rest before the next one starts.
  if (tweens.IsRunning(_punchTween)) {
    tweens.Kill(_punchTween);
    head->SetLocalPosition(_originHeadPos);
  }
  // The callback holds a handle and not a raw this, because the weapon may be destroyed before the
  // stroke completes.
  engine::Handle<MadBullWeaponController> self(this);
  _punchTween = tweens.MoveLocalPosition(*head, _attackHeadPos, kPunchOutTime, {.onComplete = [self] {
    MadBullWeaponController* weapon = self.Get();
    engine::Transform* punched = weapon != nullptr ? Tf(weapon->_headTransform) : nullptr;
    if (punched == nullptr) return;
    // The head is disarmed at full reach, so only the forward stroke strikes and the return stroke
    // passes harmlessly.
    weapon->SetHeadArmed(false);
    // Storing the return stroke in the same field lets the next ProcessFire find and stop it.
    weapon->_punchTween = engine::Tweens::Current().MoveLocalPosition(
        *punched, weapon->_originHeadPos, kPunchBackTime, {.ease = engine::Ease::InOutQuad});
  }});
}

void MadBullWeaponController::OnTriggerEnter(engine::Collider& other) {
  // Only the owner's armed head strikes; the body entering other triggers is no hit.
  engine::Collider* head = _headCollider.Get();
  if (!IsMine() || head == nullptr || engine::Physics::ReceivingCollider() != head) return;
  TankController* tank = GetTank();
  // Objects without a tag are dropped here, as both contact methods choose their response by tag.
  if (tank == nullptr || other.GetGameObject().GetTag().empty()) return;
  // Every state other than Normal goes to the dash rules, so the tank's state at the moment of
  // contact decides which damage applies.
  if (tank->GetTankState() == TankState::Normal) {
    PunchContact(*tank, other);
  } else {
    DashContact(*tank, other);
  }
}

void MadBullWeaponController::PunchContact(TankController& tank, engine::Collider& other) {
  // The power-up scales the weapon's damage: 20 at a ratio of 1.5 strikes for 30.
  const float damage = GetDamage() * tank.GetPowerUpRatio();
  const platform::room::RoomPlayer attacker = tank.GetOwner();
  engine::GameObject& struck = other.GetGameObject();
  if (struck.CompareTag("Player")) {
    // The head can meet a collider of its own tank, so the victim must be a different tank before
    // any damage is dealt.
    if (TankController* victim = WeaponHit::FindTank(other); victim != nullptr && victim != &tank) {
      victim->PlayHitColorEffect();
      // AttackByEnemy reports whether the damage was accepted, and only then is the attacker
      // credited through ProcessAttack. The hit colour above does not depend on it.
      if (victim->AttackByEnemy(damage, attacker)) tank.ProcessAttack(damage);
    }
    return Send("RpcPlayHitBlinkEffect", true);
  }
  if (struck.CompareTag("ShieldTag")) {
    if (auto* shield = struck.GetComponent<ShieldController>()) shield->AttackByEnemy(damage);
    return Send("RpcPlayHitBlinkEffect", false);
  }
  if (struck.CompareTag("WallTag")) return Send("RpcPlayHitBlinkEffect", true);
  if (struck.CompareTag("PropTankTag") || struck.CompareTag("PropTag")) {
    // Both prop tags flash, but only PropTankTag passes true and so plays the hit sound.
    Send("RpcPlayHitBlinkEffect", struck.CompareTag("PropTankTag"));
    if (PropHealthController* prop = WeaponHit::FindProp(other)) prop->AddDamage(damage, attacker, true);
  }
}

void MadBullWeaponController::DashContact(TankController& tank, engine::Collider& other) {
  const float damage = GetSecondaryWeaponDamage() * tank.GetPowerUpRatio();
  const platform::room::RoomPlayer attacker = tank.GetOwner();
  engine::GameObject& struck = other.GetGameObject();
  // A tank, shield or wall ends the dash; only a dash moves from Dash back to Normal.
  auto endDash = [&tank] {
    // Setting Normal is also the stop signal for DelayFireSecondaryWeapon, whose loop checks for
    // Dash every frame. The guard keeps a state set by something else, such as a stun, from being
    // overwritten.
    if (tank.GetTankState() == TankState::Dash) tank.SetTankState(TankState::Normal);
  };
  if (struck.CompareTag("Player")) {
    TankController* victim = WeaponHit::FindTank(other);
    if (victim != nullptr && victim != &tank) {
      // A victim that refuses the damage gets no hit colour and earns the attacker no credit, yet
      // it still stops the dash, because endDash sits outside this test.
      if (victim->AttackByEnemy(damage, attacker)) {
        victim->PlayHitColorEffect();
        tank.ProcessAttack(damage);
      }
      endDash();
    }
    return Send("RpcPlaySecondaryHitBlinkEffect", true);
  }
  if (struck.CompareTag("ShieldTag")) {
    if (auto* shield = struck.GetComponent<ShieldController>()) shield->AttackByEnemy(damage);
    Send("RpcPlaySecondaryHitBlinkEffect", false);
    return endDash();
  }
  if (struck.CompareTag("WallTag")) {
    Send("RpcPlaySecondaryHitBlinkEffect", true);
    return endDash();
  }
  // Props take damage without a call to endDash, so the tank keeps going and can strike several in
  // one dash.
  if (struck.CompareTag("PropTankTag") || struck.CompareTag("PropTag")) {
    Send("RpcPlaySecondaryHitBlinkEffect", struck.CompareTag("PropTankTag"));
    if (PropHealthController* prop = WeaponHit::FindProp(other)) prop->AddDamage(damage, attacker, true);
  }
}

void MadBullWeaponController::Send(const char* method, bool flag) {
  // The target All includes the sender, so the owner's effects also come from the handlers and
  // need no separate local call. Without a network view nothing is sent.
  if (auto* view = GetNetworkView()) view->Rpc(method, RpcTarget::All, flag);
}

void MadBullWeaponController::SetSecondaryWeaponAimPoint(const engine::Vector3& pos) {
  // The guide is turned to the point before the calls below show it, so it does not appear facing
  // its previous direction.
  _secondaryGuide.PointAt(pos);
  SetOnOffSecondaryRangeEffect(true);
  SetOnOffSecondaryAreaEffect(true);
}

void MadBullWeaponController::SetOnOffSecondaryAreaEffect(bool isOn) {
  TankWeaponController::SetOnOffSecondaryAreaEffect(isOn);
  // The guide follows the area effect, so whatever hides the area hides the guide as well.
  _secondaryGuide.SetOn(isOn);
}

void MadBullWeaponController::FireSecondaryWeapon(const engine::Vector3& startPos,
                                                  const engine::Quaternion& rot) {
  TankWeaponController::FireSecondaryWeapon(startPos, rot);
  TankController* tank = GetTank();
  TankModelController* model = GetTankModelPart();
  if (tank == nullptr || model == nullptr) return;
  // Channeling must be set before the coroutine starts, because after the wind-up the coroutine
  // takes any other state as a cancel.
  tank->SetTankState(TankState::Channeling);
  engine::Transform* turret = model->GetTurretTransform();
  // The body is turned to where the turret points, since the dash follows the body. This has to
  // read the turret's direction before the lines below realign the turret, or the player's aim
  // would be lost.
  if (TankMotor* motor = tank->GetTankMotor(); motor != nullptr && turret != nullptr)
    motor->SetTankDirection(turret->Forward());
  model->SetTurretDirection(GetTransform().Forward());
  model->SetTurretForward();
  StartCoroutine(DelayFireSecondaryWeapon(startPos, rot));
}

// The start position and rotation are not used: the dash begins where the tank stands and follows
// its own forward direction.
engine::Routine MadBullWeaponController::DelayFireSecondaryWeapon(engine::Vector3 /*startPos*/,
                                                                  engine::Quaternion /*rot*/) {
  // The boost effects start with the wind-up, so each path below that still has a tank switches
  // them off again.
  Send("RpcSetOnOffSkillBoostEffect", true);
  co_await engine::WaitForSeconds(_attackDelay);
  TankController* tank = GetTank();
  // A stun, a drag or death during the wind-up cancels the dash and keeps its own state.
  if (tank == nullptr || tank->GetTankState() != TankState::Channeling) {
    Send("RpcSetOnOffSkillBoostEffect", false);
    co_return;
  }
  SetHeadArmed(true);
  tank->SetTankState(TankState::Dash);
  const float speed = GetDashSpeed();
  // Range is turned into time: a range of 10 at the default speed of 20 lasts 0.5 s. GetDashSpeed
  // returns a positive speed, so the division is sound.
  const float dashTime = GetSecondaryWeaponRange() / speed;
  float elapsed = 0;
  // The dash ends when its time runs out or when the state leaves Dash, either through endDash or
  // through an outside change such as a stun.
  while (elapsed < dashTime && tank->GetTankState() == TankState::Dash) {
    // Speed and direction are set again every frame, so the dash keeps its course against other
    // input to the motor.
    tank->SetMoveVelocity(speed);
    if (TankMotor* motor = tank->GetTankMotor()) motor->SetMoveDirection(GetTransform().Forward());
    elapsed += engine::Time::DeltaTime();
    co_await engine::NextFrame();
    // The tank is fetched again after each wait, because it may have been destroyed in the
    // meantime.
    tank = GetTank();
    if (tank == nullptr) co_return;
  }
  tank->SetOriginVelocity();
  SetHeadArmed(false);
  // Still being in Dash here means the time ran out without a stopping hit. Any other state was
  // set by someone else and is kept.
  if (tank->GetTankState() == TankState::Dash) tank->SetTankState(TankState::Normal);
  Send("RpcSetOnOffSkillBoostEffect", false);
}

void MadBullWeaponController::RpcPlayAttackBoostEffect(const RpcCall& call) {
  // Each handler first drops calls that fail the owner check, so another player cannot trigger
  // this tank's effects.
  if (!WeaponRpc::FromOwner(call)) return;
  Play(_sonicBoomEffect);
  Play(_attackBoost);
  if (TankSoundController* sound = SoundOf(GetTank())) sound->PlayFireSfx();
}

void MadBullWeaponController::RpcPlayHitBlinkEffect(const RpcCall& call, bool isHitSfx) {
  if (!WeaponRpc::FromOwner(call)) return;
  if (TankSoundController* sound = SoundOf(GetTank()); sound != nullptr && isHitSfx) sound->PlayHitSfx();
  Play(_tankHitBlink);
}

void MadBullWeaponController::RpcPlaySecondaryHitBlinkEffect(const RpcCall& call, bool isHitSfx) {
  if (!WeaponRpc::FromOwner(call)) return;
  // The flag mutes only the sound; the flash below plays for every reported contact. This sound
  // comes from the weapon's own source and not from the tank's sound controller.
  if (engine::AudioSource* sfx = _secondaryAttackHitSfx.Get(); sfx != nullptr && isHitSfx) sfx->Play();
  Play(_groundHitBlink);
}

void MadBullWeaponController::RpcSetOnOffSkillBoostEffect(const RpcCall& call, bool isOn) {
  if (!WeaponRpc::FromOwner(call)) return;
  // The sound belongs to the start of the skill, so switching off stops the four effects below
  // without playing it again.
  if (TankSoundController* sound = SoundOf(GetTank()); sound != nullptr && isOn)
    sound->PlaySecondaryFireSfx();
  Play(_skillSonicBoomEffect, isOn);
  Play(_boostFire, isOn);
  Play(_leftSkillMoveTrailEffect, isOn);
  Play(_rightSkillMoveTrailEffect, isOn);
}
