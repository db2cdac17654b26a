#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/battle/weapons/SecondaryAimGuide.h"
#include "game/battle/weapons/TankWeaponController.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine
namespace platform::room {
class RpcCall;
}

// The Destroyer tank's weapon. Its cannon decides the hit by one ray at the shot; every copy then
// draws a shell that follows its target at 40 units per second, and the owner deals the damage when
// its own shell arrives. Its skill stands the tank still for a wind-up, then fires a piercing shell
// straight ahead (DestroyerSecondaryBulletController).
class DestroyerWeaponController final : public TankWeaponController {
 public:
  static constexpr float kShellSpeed = 40;
  static constexpr float kSkillShellDistance = 100;

  DestroyerWeaponController();

  // Template values.
  void SetAttackDelay(float seconds) { _attackDelay = seconds; }
  void SetSecondaryGuidePrefab(std::string prefab) { _secondaryGuidePrefab = std::move(prefab); }

  float GetAttackDelay() const { return _attackDelay; }
  engine::GameObject* GetSecondaryGuide() const;
  engine::ParticleSystem* GetGunFire() const;
  engine::ParticleSystem* GetSecondaryGunFireEffect() const;
  engine::ParticleSystem* GetTankHitBlink() const;
  engine::ParticleSystem* GetGroundHitBlink() const;

  void SetSecondaryWeaponAimPoint(const engine::Vector3& pos) override;
  void FireSecondaryWeapon(const engine::Vector3& startPos, const engine::Quaternion& rot) override;
  void SetOnOffSecondaryRangeEffect(bool isOn) override;
  void SetOnOffSecondaryAreaEffect(bool isOn) override;

 protected:
  void Start() override;
  void ProcessFire() override;

 private:
  using RpcCall = platform::room::RpcCall;

  void CreateEffects();
  engine::Routine DelayFireSecondaryWeapon(engine::Vector3 startPos, engine::Quaternion rot);
  void RpcFireBullet(const RpcCall& call, int32_t viewId, const engine::Vector3& pos);
  void RpcPlayHitBlinkEffect(const RpcCall& call, const engine::Vector3& pos, bool isHitSfx);
  void RpcPlayGroundHitBlinkEffect(const RpcCall& call, const engine::Vector3& pos);
  void RpcPlaySecondaryGunFireEffect(const RpcCall& call);

  float _attackDelay = 0.5f;
  engine::Handle<engine::ParticleSystem> _groundHitBlink;
  engine::Handle<engine::ParticleSystem> _tankHitBlink;
  engine::Handle<engine::ParticleSystem> _gunFire;
  engine::Handle<engine::ParticleSystem> _secondaryGunFireEffect;
  std::string _secondaryGuidePrefab;
  SecondaryAimGuide _secondaryGuide;
};
