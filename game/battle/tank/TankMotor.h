#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "platform/room/client/NetworkBehaviour.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

class TankController;
class TankModelController;

// Drives the tank body on the owner's copy; other copies get body and turret placement from the
// observed-transform sync.
class TankMotor : public platform::room::NetworkBehaviour {
 public:
  // A direction with y above 0 means stand still (the released stick).
  void SetMoveDirection(const engine::Vector3& dir) { _moveDirection = dir; }
  const engine::Vector3& GetMoveDirection() const { return _moveDirection; }
  void SetTankVelocity(float velocity) { _moveSpeed = velocity; }
  float GetTankVelocity() const { return _moveSpeed; }
  // Faces the body along dir; a near-zero direction keeps the rotation.
  void SetTankDirection(const engine::Vector3& dir);
  // Puts the body at (pos.x, 0, pos.z) and stops it.
  void SetFixedPosition(const engine::Vector3& pos);

 protected:
  void Start() override;
  void Update() override;

 private:
  void FindParts();
  void StopBody();

  float _moveSpeed = 0;
  engine::Handle<engine::Rigidbody> _localRigidbody;
  engine::Transform* _localTransform = nullptr;  // this object's own transform
  engine::Vector3 _moveDirection{0, 1, 0};
  engine::Handle<TankController> _tankController;
  engine::Handle<TankModelController> _tankModel;
};
