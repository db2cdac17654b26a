#pragma once

#include <array>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/battle/weapons/TankWeaponController.h"

namespace engine {
class ParticleSystem;
}
namespace platform::room {
class RpcCall;
}
class ShieldController;

// The Mammoth tank's weapon. Its twin cannon decides the hit by one ray at the shot; every copy then
// draws two shells, one from each side of the barrel, that follow the target at 20 units per second,
// and each shell that arrives on the owner's copy deals the full damage. Its skill raises the tank's
// own shield for 3 s: the tank refuses damage meanwhile and shots that meet the shield wear it down.
class MammothWeaponController final : public TankWeaponController {
 public:
  static constexpr float kShellSpeed = 20;
  static constexpr float kShellSide = 0.3f;
  static constexpr float kRightShellDelay = 0.05f;
  static constexpr float kFlashSide = 0.236f;
  static constexpr float kShieldDuration = 3;
  enum Side { Left = 0, Right = 1 };

  MammothWeaponController();

  // Template values: the tank's shield, inactive until raised, and the look of the cannon shells.
  void SetShield(ShieldController* shield);
  void SetBulletPrefab(std::string prefab) { _bulletPrefab = std::move(prefab); }
  ShieldController* GetShield() const;
  // The shield is raised (its object active).
  bool GetIsOnShield() const;
  engine::ParticleSystem* GetTankHitBlink(Side side) const;
  engine::ParticleSystem* GetGunFire(Side side) const;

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
  void StartFlights(int32_t viewId, const engine::Vector3& pos);
  engine::Routine PlayLater(engine::Handle<engine::ParticleSystem> effect, float delay);
  void RpcFireBullet(const RpcCall& call, int32_t viewId, const engine::Vector3& pos);
  void RpcPlayHitBlinkEffect(const RpcCall& call, const engine::Vector3& pos, bool isHitSfx);
  void RpcSetOnIndivisualShield(const RpcCall& call);

  std::string _bulletPrefab;
  std::array<engine::Handle<engine::ParticleSystem>, 2> _tankHitBlink;
  std::array<engine::Handle<engine::ParticleSystem>, 2> _gunFire;
  engine::Handle<ShieldController> _shieldObj;
};
