#pragma once

#include <cstdint>
#include <random>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/battle/weapons/SecondaryAimGuide.h"
#include "game/battle/weapons/TankWeaponController.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine
namespace platform::room {
class RpcCall;
}

// The Hook tank's weapon. Its shotgun casts 50 pellet rays across the fan and deals each tank and
// prop the sum of its pellets in one hit. Its skill throws the hook straight ahead; a tank it
// catches takes the skill damage and is dragged to the hook anchor while the hook comes back. Only
// the owner decides hits and announces the pull; every copy animates the hook and chain.
class HookWeaponController final : public TankWeaponController {
 public:
  static constexpr int kPelletCount = 50;
  static constexpr float kDefaultThrowSpeed = 14;
  static constexpr float kPullSpeedRatio = 1.5f;
  static constexpr int32_t kNoTarget = -1;

  struct Parts {
    engine::Transform* hookAnchor = nullptr;
    engine::Transform* hook = nullptr;  // carries the hook's trigger collider
    engine::Transform* hookLine = nullptr;
    engine::Transform* emptyShellEffectAnchor = nullptr;
  };

  HookWeaponController();

  // Template values.
  void SetParts(const Parts& parts);
  void SetHookThrowSpeed(float speed) { _hookThrowSpeed = speed; }

  float GetHookThrowSpeed() const { return _hookThrowSpeed; }
  float GetHookPullSpeed() const { return _hookPullSpeed; }
  int GetHookPhase() const { return _hookPhase; }
  TankController* GetHookTarget() const;
  engine::Transform* GetHook() const;
  engine::Transform* GetHookLine() const;
  engine::Collider* GetHookCollider() const;
  const engine::Vector3& GetHookOriginLocalPos() const { return _hookOriginLocalPos; }
  bool IsHookBusy() const { return _throwing || _pulling; }
  engine::GameObject* GetSecondaryGuide() const;
  engine::ParticleSystem* GetGunFire() const;
  engine::ParticleSystem* GetTankHitBlink() const;
  engine::ParticleSystem* GetGroundHitBlink() const;
  engine::ParticleSystem* GetSkillAttackBlink() const;
  engine::ParticleSystem* GetSecondaryGunFireEffect() const;

  void SetSecondaryWeaponAimPoint(const engine::Vector3& pos) override;
  void FireSecondaryWeapon(const engine::Vector3& startPos, const engine::Quaternion& rot) override;
  void SetOnOffSecondaryRangeEffect(bool isOn) override;
  void SetOnOffSecondaryAreaEffect(bool isOn) override;

 protected:
  void Start() override;
  void ProcessFire() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  using RpcCall = platform::room::RpcCall;

  void CreateEffects();
  void HookContact(TankController& tank, engine::Collider& other);
  void SetChain(float length);
  void ResetHook();
  void Send(const char* method);
  engine::Routine ThrowHookCoroutine();
  engine::Routine PullHookCoroutine(uint32_t pull);

  void RpcPlayGunFireEffect(const RpcCall& call);
  void RpcPlayHitBlinkEffect(const RpcCall& call, const engine::Vector3& pos);
  void RpcThrowHook(const RpcCall& call);
  void RpcPullHook(const RpcCall& call, int32_t viewId);
  void RpcPlaySkillHitBlinkEffect(const RpcCall& call);
  void RpcPlayGroundHitBlinkEffect(const RpcCall& call);

  engine::Handle<engine::ParticleSystem> _gunFire;
  engine::Handle<engine::ParticleSystem> _secondaryGunFireEffect;
  SecondaryAimGuide _secondaryGuide;
  engine::Handle<engine::ParticleSystem> _tankHitBlink;
  engine::Handle<engine::ParticleSystem> _groundHitBlink;
  engine::Handle<engine::ParticleSystem> _skillAttackBlink;
  engine::Handle<engine::GameObject> _hookAnchor;
  engine::Handle<engine::GameObject> _hook;
  engine::Handle<engine::GameObject> _hookLine;
  engine::Handle<engine::Collider> _hookCollider;
  engine::Vector3 _hookOriginLocalPos;
  engine::Vector3 _hookLineOriginLocalPos;
  engine::Handle<TankController> _hookTarget;
  int _hookPhase = 1;
  float _hookThrowSpeed = kDefaultThrowSpeed;
  float _hookPullSpeed = kDefaultThrowSpeed * kPullSpeedRatio;
  engine::Handle<engine::ParticleSystem> _emptyShellEffect;
  engine::Handle<engine::GameObject> _emptyShellEffectAnchor;
  bool _throwing = false;
  bool _pulling = false;
  // Each pull counts; a pull that a newer one replaced ends without touching the hook.
  uint32_t _pullCount = 0;
  std::mt19937 _pelletRandom{12};
};
