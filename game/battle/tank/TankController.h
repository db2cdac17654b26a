#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/types/LeagueType.h"
#include "game/types/PublicSkillType.h"
#include "game/types/TankState.h"
#include "game/types/TankType.h"
#include "platform/room/client/NetworkBehaviour.h"
#include "platform/room/client/RoomPlayer.h"

namespace engine {
class AudioSource;
class Collider;
class GameObject;
class ParticleSystem;
class Rigidbody;
}  // namespace engine
namespace platform::room {
class RpcCall;
}

class BushZoneController;
class PublicSkillStat;
class CharacterHudController;
class TankColorController;
class TankModelController;
class TankMotor;
class TankSoundController;
class TankWeaponController;

// The networked tank: one copy on every client of the room. The owner's copy (on the client that
// created the tank) decides hit points, skill charge, state, timers, crowns and the public skill
// and streams them; the other copies read the stream and only draw. The public skills, pick-ups
// and hit rewards live in TankControllerPublicSkill.cpp / TankControllerPickUp.cpp, the bush
// stealth in TankControllerStealth.cpp.
class TankController : public platform::room::NetworkBehaviour {
 public:
  using TankType = ::TankType;
  using TankState = ::TankState;
  using RoomPlayer = platform::room::RoomPlayer;

  // The template sets the kind; a fresh component is None.
  explicit TankController(TankType tankType = TankType::None);
  ~TankController() override;

  // Template values beside the kind.
  void SetGoldRushLook(engine::ParticleSystem* effect, engine::AudioSource* sfx);

  TankType GetTankType() const { return _tankType; }
  TankState GetTankState() const { return _tankState; }
  int GetTankSkinIndex() const { return _tankSkinIndex; }
  LeagueType GetLeagueType() const { return _leagueType; }
  float GetHp() const { return _hp; }
  float GetMaxHp() const { return _maxHp; }
  float GetSp() const { return _sp; }
  float GetMaxSp() const { return _maxSp; }
  int GetCrownCount() const { return _crownCount; }
  CharacterHudController* GetTankHud() const;
  const RoomPlayer& GetLastAttacker() const { return _lastAttacker; }
  float GetAttackMoveVelocity() const { return _attackMoveVelocity; }
  float GetMoveVelocity() const { return _moveVelocity; }
  float GetInvincibleTime() const { return _invincibleTime; }
  float GetStunDuration() const { return _stunDuration; }
  float GetExposureTime() const { return _exposureTime; }
  // The room player who owns this tank (none without a networked view).
  RoomPlayer GetOwner() const;

  TankWeaponController* GetTankWeapon() const;
  TankColorController* GetTankColorController() const;
  TankMotor* GetTankMotor() const;
  TankModelController* GetTankModel() const;
  TankSoundController* GetTankSound() const;

  bool GetIsInvincible() const { return _invincibleTime > 0; }
  void SetTankState(TankState state) { _tankState = state; }
  void SetInvincible(float seconds);
  void SetTankHud(CharacterHudController* hud);
  void SetTankDestroyCallback(std::function<void()> callback) { _onTankDestroy = std::move(callback); }

  // Clamped to 0.._maxHp; never kills by itself.
  void AddHp(float amount);
  // On the attacker's client, on its copy of the victim: true when the hit was sent to the owner.
  bool AttackByEnemy(float damage, const RoomPlayer& attacker);
  void PlayHitColorEffect();
  void StunByEnemy(float duration);
  void DraggedToEnemy(const engine::Vector3& pos, float velocity);
  void DetachByEnemy();

  // The controls and the bot autopilot drive the local tank through these.
  void SetTurretDirection(const engine::Vector3& dir);
  void FirePrimaryWeapon();
  void SetSecondaryWeaponAimPoint1(const engine::Vector3& dir);
  void SetOffAimPoint();
  void FireSecondaryWeapon();
  void SetMoveVelocity(float velocity);
  void SetOriginVelocity();
  void PlayEmoji(int index);
  void SetActiveMoveEffect();
  void SetOnOffColliderOnEntrance(bool isOn);

  // Public skills, pick-ups and hit rewards (TankControllerPublicSkill.cpp, TankControllerPickUp.cpp).
  bool UsePublicSkill();
  PublicSkillType GetPublicSkillType() const { return _equippedPublicSkill; }
  int GetPublicSkillLevel() const { return _equippedPublicSkillLevel; }
  float GetPublicSkillCoolTime() const { return _publicSkillCoolTime; }
  float GetPublicSkillCurrentCoolTime() const { return _currentSkillCoolTime; }
  float GetPowerUpRatio() const { return _powerUpRatio; }
  float GetSpeedUpRatio() const { return _speedUpRatio; }
  bool GetIsUnlimitedBullet() const { return _unlimitedBulletDuration > 0; }
  void SetStealthTime(float seconds);
  void ProcessAttack(float damage);
  void ProcessVampiric(float damage);
  void ProcessGoldRush(float damage);
  void PlayGetHealingOrbEffect();
  void PlayGetHealpackEffect();

  // Bush stealth (TankControllerStealth.cpp).
  bool GetIsInvisibility() const { return _invisibilityTime > 0; }
  bool GetIsExposure() const { return _exposureTime > 0; }
  void SetIsExposure() { _exposureTime = _exposureSeconds; }
  int GetBushZoneId() const;
  bool GetIsStealth() const { return _stealthDuration > 0; }
  BushZoneController* GetBushZone() const;

  static constexpr float _exposureSeconds = 1.5f;
  static constexpr int kEmojiCount = 4;

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  void OnWriteState(platform::room::StateWriter& writer) override;
  void OnReadState(platform::room::StateReader& reader) override;

 private:
  using RpcCall = platform::room::RpcCall;

  // Creation and first frame (TankController.cpp).
  void RegisterRpcs();
  void TakeStats();
  void FindParts();
  void CreateEffects();
  void StartOwnerCopy();
  void StartOtherCopy();
  void CreateTankCircle(const std::string& circleTemplate);
  void EquipPublicSkill();
  bool IsSkinIndexInRange(int index) const;
  engine::Routine ActivateMoveEffectsLater();

  // Physics step pieces.
  void UpdateMoveLook();
  void UpdateOwnerTimers(float deltaTime);
  void UpdateInvincibility(float deltaTime);
  void UpdateStun(float deltaTime);
  void UpdateDeveloperKeys();

  // Damage, death and resurrection.
  void DecideDeath();
  void TankDestroy();
  engine::Routine ResurrectionRoutine();
  float ResurrectionRatio() const;
  engine::Routine DragRoutine(engine::Vector3 pos, float velocity);
  void SetPartsEnabled(bool enabled);
  void SetColliderEnabled(bool enabled);
  void SetBodyKinematic(bool kinematic);
  void SetMoveEffectsPlaying(bool playing);
  bool IsMammothShieldUp() const;
  // The tank's solid body collider on its own object; contacts of other colliders do not count.
  engine::Collider* BodyCollider() const;
  bool IsBodyContact() const;
  // Owner-only calls: false, with one log line, when the sender does not own this tank.
  bool AcceptOwnerCall(const RpcCall& call) const;

  // Remote-call receivers of this file.
  void RpcAttackByEnemy(const RpcCall& call, float damage, const RoomPlayer& attacker);
  void RpcDeath(const RpcCall& call, bool isResurrection);
  void RpcPlayHitColorEffect(const RpcCall& call);
  void RpcPlayEmoji(const RpcCall& call, int index);
  void RpcStunByEnemy(const RpcCall& call, float duration);
  void RpcStunEffectOff(const RpcCall& call);
  void RpcDraggedToEnemy(const RpcCall& call, const engine::Vector3& pos, float velocity);
  void RpcDetachByEnemy(const RpcCall& call);
  void RpcSetOnOffCollider(const RpcCall& call, bool isOn);

  // Public skills (TankControllerPublicSkill.cpp): registered from RegisterRpcs, stepped from
  // UpdateOwnerTimers (the cool time before the invincibility timer, the effect timers after the
  // stun timer).
  void RegisterPublicSkillRpcs();
  void AdvancePublicSkillCoolTime(float deltaTime);
  void UpdatePublicSkillTimers(float deltaTime);
  void SendPublicSkillIcon(PublicSkillType type);
  void SendPublicSkillEffect(PublicSkillType type, float duration);
  void SendShootGrenade(const engine::Vector3& start, const engine::Vector3& target);
  // The equipped skill's effect: false when it is refused (the cool time is then kept).
  bool StartPublicSkill(const PublicSkillStat& stat);
  bool ThrowGrenade(const PublicSkillStat& stat);
  void RpcPlayPublicSkillIcon(const RpcCall& call, int type);
  void RpcPlayPublicSkillEffect(const RpcCall& call, int type, float duration);
  void RpcShootGrenade(const RpcCall& call, const engine::Vector3& start, const engine::Vector3& target);

  // Pick-ups (TankControllerPickUp.cpp): every contact with another collider.
  void RegisterPickUpRpcs();
  void ProcessPickUpContact(engine::Collider& other);
  void RpcProcessGetCrown(const RpcCall& call, int count);
  void RpcProcessGetHealpack(const RpcCall& call, float amount);

  // Bush stealth (TankControllerStealth.cpp).
  void RegisterStealthRpcs();
  void ProcessBushContact(engine::Collider& other);
  void UpdateBushHold(float deltaTime);
  void ShowToViewer(bool shown);
  // The Stealth skill's switch, sent by the owner to the other copies.
  void SendOnOffStealth(bool isOn);
  void SetOnOffStealth(const RpcCall& call, bool isOn);

  TankType _tankType = TankType::None;
  TankState _tankState = TankState::Normal;
  float _invincibleTime = 0;
  engine::Handle<TankMotor> _tankMotor;
  engine::Handle<TankModelController> _tankModel;
  engine::Handle<TankWeaponController> _weapon;
  engine::Handle<TankSoundController> _tankSound;
  engine::Handle<TankColorController> _tankColor;
  float _maxHp = 0;
  float _maxSp = 0;
  float _hp = 0;
  float _sp = 0;
  int _crownCount = 0;
  float _moveVelocity = 0;
  float _attackMoveVelocity = 0;
  engine::Handle<CharacterHudController> _tankHud;
  float _spRechargeTime = 1;
  std::function<void()> _onTankDestroy;
  RoomPlayer _lastAttacker;
  engine::Handle<engine::ParticleSystem> _tankSpawnEffect;
  engine::Handle<engine::GameObject> _stunEffect;
  engine::Handle<engine::ParticleSystem> _tankExplosion;
  engine::Handle<engine::ParticleSystem> _healingOrbEffect;
  engine::Handle<engine::ParticleSystem> _healpackEffect;
  engine::Handle<engine::ParticleSystem> _leftMoveDustEffect;
  engine::Handle<engine::ParticleSystem> _rightMoveDustEffect;
  engine::Handle<engine::GameObject> _tankCircle;
  engine::Vector3 _oldPos;
  engine::Vector3 _currPos;
  float _checkTime = 0.1f;
  float _stunDuration = 0;
  int _equippedPublicSkillLevel = 0;
  PublicSkillType _equippedPublicSkill = PublicSkillType::None;
  float _publicSkillCoolTime = 0;
  float _currentSkillCoolTime = 0;
  float _powerUpRatio = 1;
  float _speedUpRatio = 1;
  float _powerUpDuration = 0;
  float _speedUpDuration = 0;
  float _stealthDuration = 0;
  float _unlimitedBulletDuration = 0;
  float _vampiricDuration = 0;
  float _healDuration = 0;
  float _exposureTime = 0;
  engine::Handle<BushZoneController> _bushZone;
  float _invisibilityTime = 0;
  int _tankSkinIndex = 0;
  LeagueType _leagueType = LeagueType::Bronze;
  engine::Handle<engine::ParticleSystem> _goldRushEffect;
  engine::Handle<engine::AudioSource> _goldRushSfx;

  // A copy other than the owner's: the owner's Stealth skill runs (SetOnOffStealth).
  bool _isSeenStealthed = false;
  // A copy other than the owner's applies its skin once more after the first stream message.
  bool _hasReadState = false;
};
