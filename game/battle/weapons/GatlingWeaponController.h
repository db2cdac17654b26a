#pragma once

#include "engine/core/Handle.h"
#include "game/battle/weapons/BulletTrailController.h"
#include "game/battle/weapons/TankWeaponController.h"

namespace engine {
class Collider;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine
namespace platform::room {
class RpcCall;
}
class BulletTrailController;

// The Gatling tank's weapon: a machine gun that hits with one instant ray per shot and holds its
// tank at the attack move speed while it fires, and a skill that lobs a sticky mine
// (GatlingSecondaryBulletController) onto the aim marker.
class GatlingWeaponController final : public TankWeaponController {
 public:
  static constexpr float _maxRotateSpeed = 3000;

  GatlingWeaponController();

  // Template values.
  void SetMachineGun(engine::Transform* machineGun);
  void SetEmptyShellAnchor(engine::Transform* anchor);

  engine::ParticleSystem* GetGunFire() const { return _gunFire.Get(); }
  engine::ParticleSystem* GetEmptyShellEffect() const { return _emptyShellEffect.Get(); }
  engine::ParticleSystem* GetTankHitBlink() const { return _tankHitBlink.Get(); }
  engine::ParticleSystem* GetGroundHitBlink() const { return _groundHitBlink.Get(); }
  engine::GameObject* GetSecondaryRangeEffect() const { return _secondaryRangeEffect.Get(); }
  engine::GameObject* GetSecondaryAreaEffect() const { return _secondaryAreaEffect.Get(); }
  BulletTrailController* GetBulletTrail() const { return _bulletTrailCtrl.Get(); }

  void SetSecondaryWeaponAimPoint(const engine::Vector3& pos) override;
  void FireSecondaryWeapon(const engine::Vector3& startPos, const engine::Quaternion& rot) override;
  void SetOnOffSecondaryRangeEffect(bool isOn) override;
  void SetOnOffSecondaryAreaEffect(bool isOn) override;

 protected:
  void Start() override;
  void Update() override;
  void ProcessFire() override;
  void OnBulletEmpty() override;
  void OnFireWeapon() override;
  void OnFireEnd() override;

 private:
  using RpcCall = platform::room::RpcCall;

  void CreateEffects();
  void StopFiring();
  // Hands the struck collider to the shared hit rule and points the barrel at the hit.
  void HitStruck(engine::Collider& struck, const engine::Vector3& point);
  void RpcPlayFireSound(const RpcCall& call);
  void RpcStopFireSound(const RpcCall& call);
  void RpcFireBullet(const RpcCall& call, float distance);
  void RpcPlayHitBlinkEffect(const RpcCall& call, const engine::Vector3& pos, bool isHitSfx);
  void RpcPlayGroundHitBlinkEffect(const RpcCall& call, const engine::Vector3& pos);

  engine::Handle<engine::GameObject> _machineGun;
  engine::Handle<engine::GameObject> _emptyShellAnchor;
  engine::Handle<engine::ParticleSystem> _emptyShellEffect;
  // The skill's markers: shown while the skill is aimed.
  engine::Handle<engine::GameObject> _secondaryRangeEffect;
  engine::Handle<engine::GameObject> _secondaryAreaEffect;
  engine::Handle<engine::ParticleSystem> _tankHitBlink;
  engine::Handle<engine::ParticleSystem> _groundHitBlink;
  engine::Handle<engine::ParticleSystem> _gunFire;
  engine::Handle<BulletTrailController> _bulletTrailCtrl;
  float _rotateSpeed = 0;
  // The loop sound was started and not stopped since: a held control on an empty magazine would
  // otherwise send a stop every frame.
  bool _isFireSoundOn = false;
};
