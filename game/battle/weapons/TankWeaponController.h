#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "platform/room/client/NetworkBehaviour.h"

namespace engine {
class Collider;
class Renderer;
}  // namespace engine

class PropHealthController;
class TankController;
class TankModelController;

// The primary weapon every tank kind shares: statistics from the tank's row of the configuration,
// the magazine with its shot interval and all-at-once reload, the fire gate and the fan-shaped
// attack area whose trigger collects the tanks and props in front of the tank. A kind supplies
// what a shot does (ProcessFire) and its whole skill weapon. Only the owner's copy shoots; the
// other copies draw what the owner's remote calls tell them.
class TankWeaponController : public platform::room::NetworkBehaviour {
 public:
  enum class PrimaryWeaponState { Idle = 0, Pressed = 1, Attack = 2 };

  // Seconds between accepting a shot and processing it, so that the area trigger has met its targets.
  static constexpr float _shotProcessDelay = 0.02f;

  // Template value: the renderer of the attack area; its object carries the FanShapeController and
  // the area's mesh collider (a trigger).
  void SetPrimaryWeaponAreaRenderer(engine::Renderer* renderer);

  // One attempt to shoot, every frame while the fire control is held (TankController::FirePrimaryWeapon).
  void FireWeapon();
  // The fire control was released.
  void FireEnd();
  void ReloadPrimaryWeapon();
  // The count may exceed the magazine size.
  void SetPrimaryWeaponBullet(int count);

  int GetMaxBulletCount() const { return _bulletCount; }
  int GetCurrentBulletCount() const { return _currentBulletCount; }
  float GetPrimaryAttackRange() const { return _range; }
  float GetSecondaryWeaponRange() const { return _secondaryWeaponRange; }
  float GetSecondaryWeaponDamage() const { return _secondaryWeaponDamage; }
  float GetSecondaryWeaponVelocity() const { return _secondaryWeaponVelocity; }
  float GetDamage() const { return _damage; }
  TankController* GetTank() const;
  float GetWeaponCoolTime() const { return _weaponCoolTime; }
  float GetCurrentWeaponCoolTime() const { return _currentWeaponCoolTime; }
  float GetReloadedTime() const { return _reloadedTime; }
  float GetCurrentReloadedTime() const { return _currentRelodedTime; }
  int GetPrimaryWeaponAngle() const { return _primaryWeaponAngle; }
  bool GetIsFire() const { return _isFire; }
  PrimaryWeaponState GetPrimaryWeaponState() const { return _primaryWeaponState; }
  engine::Renderer* GetPrimaryWeaponAreaRenderer() const;
  engine::Collider* GetAttackCollider() const;
  const std::vector<engine::Handle<TankController>>& GetAlreadyHitTankList() const {
    return _alreadyHitTankList;
  }
  const std::vector<engine::Handle<PropHealthController>>& GetPropHealthList() const {
    return _propHealthList;
  }

  void SetOnOffTankAttackAreaUI(bool isOn);
  void SetPrimaryWeaponAreaUIColor(PrimaryWeaponState state);
  void SetBulletCountUI();

  // Skill weapon, replaced by the kinds.
  virtual void SetSecondaryWeaponAimPoint(const engine::Vector3& pos);
  virtual void FireSecondaryWeapon(const engine::Vector3& startPos, const engine::Quaternion& rot);
  virtual void SetOnOffSecondaryRangeEffect(bool isOn);
  virtual void SetOnOffSecondaryAreaEffect(bool isOn);

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // What one accepted shot does, _shotProcessDelay after it was accepted, on the shooting client.
  virtual void ProcessFire() {}
  virtual void OnBulletEmpty() {}
  virtual void OnFireWeapon() {}
  virtual void OnFireEnd() {}

  TankModelController* GetTankModelPart() const;
  void SetAttackColliderEnabled(bool enabled);
  // A kind may point the attack collider elsewhere.
  void SetAttackCollider(engine::Collider* collider);
  int GetLayerMask() const { return _layerMask; }

 private:
  void TakeStats();
  void BuildAttackArea();
  engine::Routine ProcessFireLater();
  void StepReload(float step);
  // An empty magazine in the tutorial's first phase moves the tutorial on (phase 2).
  void AdvanceTutorial();
  void ListTarget(engine::Collider& other);

  float _weaponCoolTime = 0;
  float _currentWeaponCoolTime = 0;
  float _range = 0;
  float _damage = 0;
  int _primaryWeaponAngle = 0;
  int _bulletCount = 0;
  int _currentBulletCount = 0;
  float _reloadedTime = 0;
  float _currentRelodedTime = 0;
  engine::Handle<engine::Renderer> _primaryWeaponAreaRenderer;
  float _secondaryWeaponVelocity = 0;
  float _secondaryWeaponRange = 0;
  float _secondaryWeaponDamage = 0;
  engine::Handle<TankController> _tankController;
  engine::Handle<TankModelController> _tankModel;
  PrimaryWeaponState _primaryWeaponState = PrimaryWeaponState::Idle;
  engine::Handle<engine::Collider> _attackCollider;
  std::vector<engine::Handle<TankController>> _alreadyHitTankList;
  std::vector<engine::Handle<PropHealthController>> _propHealthList;
  int _layerMask = 0;
  bool _isFire = false;
};
