#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/battle/weapons/TankWeaponController.h"

namespace engine {
class GameObject;
class Renderer;
}  // namespace engine
namespace platform::room {
class RpcCall;
}

// The Missile tank's weapon: one low, fast ballistic missile per shot from its launch tubes in turn
// at the nearest collected tank or prop, and a skill that rains 32 missiles around an aim point
// while the tank stands still. Each missile (MissilePrimaryBulletController) explodes on contact.
class MissileWeaponController final : public TankWeaponController {
 public:
  static constexpr float kPrimaryAngle = 1;
  static constexpr float kPrimaryGravity = 80;
  static constexpr float kBarrageAngle = 50;
  static constexpr float kBarrageGravity = 30;
  static constexpr int kBarrageCount = 32;
  static constexpr float kBarrageInterval = 0.0625f;
  static constexpr float kBarrageSpread = 3;
  static constexpr float kAreaDelay = 0.5f;

  MissileWeaponController();

  // Template value: the launch tubes, used in turn.
  void SetMissileWeaponBarrels(std::vector<engine::GameObject*> barrels);

  int GetCurrentWeaponBarrelIndex() const { return _currentWeaponBarrelIndex; }
  engine::GameObject* GetMissileAreaEffect() const { return _missileAreaEffect.Get(); }
  engine::GameObject* GetSecondaryAreaEffect() const { return _secondaryAreaEffect.Get(); }
  engine::GameObject* GetSecondaryRangeEffect() const { return _secondaryRangeEffect.Get(); }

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
  // Launches one missile from the current tube at target and moves on to the next tube.
  bool Launch(const engine::Vector3& target, float angle, float gravity, float damage);
  engine::Routine FireSecondaryWeaponCoroutine();
  engine::Routine DelayedPlayMissionAreaEffect();
  void RpcFireBullet(const RpcCall& call);
  void RpcSetOnMissileAreaEffect(const RpcCall& call, const engine::Vector3& pos);
  void RpcSetOffMissileAreaEffect(const RpcCall& call);

  std::vector<engine::Handle<engine::GameObject>> _missileWeaponBarrels;
  engine::Handle<engine::GameObject> _missileAreaEffect;
  engine::Handle<engine::GameObject> _secondaryRangeEffect;
  engine::Handle<engine::Renderer> _rangeArcRenderer;
  engine::Handle<engine::GameObject> _secondaryAreaEffect;
  int _currentWeaponBarrelIndex = 0;
};
