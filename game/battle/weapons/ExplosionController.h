#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "platform/room/client/RoomPlayer.h"

namespace engine {
class SphereCollider;
}

class PropHealthController;
class TankController;

// One-shot area damage: armed for 0.2 s, its sphere trigger hits each tank and each prop inside it
// once, with the damage its caller computed (no power-up ratio is applied here).
class ExplosionController : public engine::Component {
 public:
  static constexpr float _armedSeconds = 0.2f;

  void SetOnExplosion(TankController* tank, float radius, float attackPoint);
  void DisableCollider();

  bool GetIsExplosion() const { return _isExplosion; }
  float GetAttackPoint() const { return _attackPoint; }

 protected:
  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  // The exploding object's owner, else the owner of the tank that caused it.
  platform::room::RoomPlayer Attacker() const;
  void HitTank(TankController& victim);
  void HitProp(PropHealthController& prop);

  float _attackPoint = 0;
  engine::Handle<TankController> _myTank;
  bool _isExplosion = false;
  engine::Handle<engine::SphereCollider> _collider;
  std::vector<engine::Handle<TankController>> _hitTanks;
  std::vector<engine::Handle<PropHealthController>> _hitProps;
};
