#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tweens.h"
#include "game/battle/weapons/SecondaryAimGuide.h"
#include "game/battle/weapons/TankWeaponController.h"

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine
namespace platform::room {
class RpcCall;
}

// The Hammer tank's weapon. It shoots nothing: a punch pushes the ram head 0.6 forward and back,
// and whatever the armed head touches is struck. Its skill winds up, then dashes straight ahead,
// smashing through props and stopping at the first tank, shield or wall. Only the owner's copy arms
// the head and decides hits; the other copies play the effects its remote calls announce.
class MadBullWeaponController final : public TankWeaponController {
 public:
  static constexpr float kPunchReach = 0.6f;
  static constexpr float kPunchOutTime = 0.05f;
  static constexpr float kPunchBackTime = 0.1f;
  static constexpr float kDefaultDashSpeed = 20;

  struct Parts {
    engine::Transform* head = nullptr;  // carries the head's trigger collider
    engine::Transform* attackBoostEffectAnchor = nullptr;
    engine::Transform* skillBoostEffectAnchor = nullptr;
    std::string secondaryGuidePrefab;
    engine::AudioSource* secondaryAttackHitSfx = nullptr;
  };

  MadBullWeaponController();

  // Template values.
  void SetParts(const Parts& parts);
  void SetAttackDelay(float seconds) { _attackDelay = seconds; }
  void SetDashSpeed(float speed) { _dashSpeed = speed; }

  float GetAttackDelay() const { return _attackDelay; }
  // The dash speed in use: a speed of 0 or less would never end the dash.
  float GetDashSpeed() const { return _dashSpeed > 0 ? _dashSpeed : kDefaultDashSpeed; }
  engine::Transform* GetHeadTransform() const;
  engine::Collider* GetHeadCollider() const;
  const engine::Vector3& GetOriginHeadPos() const { return _originHeadPos; }
  engine::GameObject* GetSecondaryGuide() const;
  engine::ParticleSystem* GetSonicBoomEffect() const;
  engine::ParticleSystem* GetTankHitBlink() const;
  engine::ParticleSystem* GetGroundHitBlink() const;
  engine::ParticleSystem* GetBoostFire() const;

  void SetSecondaryWeaponAimPoint(const engine::Vector3& pos) override;
  void FireSecondaryWeapon(const engine::Vector3& startPos, const engine::Quaternion& rot) override;
  void SetOnOffSecondaryAreaEffect(bool isOn) override;

 protected:
  void Start() override;
  void ProcessFire() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  using RpcCall = platform::room::RpcCall;

  void CreateEffects();
  void SetHeadArmed(bool armed);
  void PunchContact(TankController& tank, engine::Collider& other);
  void DashContact(TankController& tank, engine::Collider& other);
  void Send(const char* method, bool flag);
  engine::Routine DelayFireSecondaryWeapon(engine::Vector3 startPos, engine::Quaternion rot);

  void RpcPlayAttackBoostEffect(const RpcCall& call);
  void RpcPlayHitBlinkEffect(const RpcCall& call, bool isHitSfx);
  void RpcPlaySecondaryHitBlinkEffect(const RpcCall& call, bool isHitSfx);
  void RpcSetOnOffSkillBoostEffect(const RpcCall& call, bool isOn);

  float _attackDelay = 0.1f;
  engine::Handle<engine::GameObject> _headTransform;
  engine::Handle<engine::Collider> _headCollider;
  float _dashSpeed = kDefaultDashSpeed;
  engine::Handle<engine::ParticleSystem> _sonicBoomEffect;
  engine::Handle<engine::ParticleSystem> _tankHitBlink;
  engine::Handle<engine::ParticleSystem> _groundHitBlink;
  engine::Handle<engine::ParticleSystem> _attackBoost;
  engine::Handle<engine::ParticleSystem> _boostFire;
  engine::Handle<engine::ParticleSystem> _skillSonicBoomEffect;
  engine::Handle<engine::GameObject> _attackBoostEffectAnchor;
  engine::Handle<engine::GameObject> _skillBoostEffectAnchor;
  std::string _secondaryGuidePrefab;
  SecondaryAimGuide _secondaryGuide;
  engine::Vector3 _originHeadPos;
  engine::Vector3 _attackHeadPos;
  engine::Handle<engine::ParticleSystem> _leftSkillMoveTrailEffect;
  engine::Handle<engine::ParticleSystem> _rightSkillMoveTrailEffect;
  engine::Handle<engine::AudioSource> _secondaryAttackHitSfx;
  engine::TweenId _punchTween;
};
