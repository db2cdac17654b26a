/*
 * Moves the owner's tank once per frame from the stored direction and speed, then lets the model
 * re-aim its turret. Tank state and speed boost are read from TankController on each frame.
 */
#include "game/battle/tank/TankMotor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/tank/TankModelController.h"

void TankMotor::Start() {
  FindParts();
}

void TankMotor::FindParts() {
  _localRigidbody = GetComponent<engine::Rigidbody>();
  _localTransform = &GetTransform();
  _tankController = GetComponent<TankController>();
  _tankModel = GetComponent<TankModelController>();
}

void TankMotor::Update() {
  TankController* tank = _tankController.Get();
  if (!IsMine() || !tank) return;
  TankState state = tank->GetTankState();
  // In any other state, such as Stun, neither the body nor the turret is updated.
  if (state != TankState::Normal && state != TankState::Dash) return;
  if (_moveDirection.y <= 0) {
    engine::Vector3 from = _localRigidbody ? _localRigidbody->Position() : _localTransform->Position();
    // A speed of 5 with a ratio of 1.2 and a frame of 0.02 moves 0.12 units along a unit
    // direction.
    engine::Vector3 to =
        from + _moveDirection * (_moveSpeed * tank->GetSpeedUpRatio() * engine::Time::DeltaTime());
    SetTankDirection(_moveDirection);
    _localTransform->SetPosition(to);
    // The position is set directly, so velocity left over from physics would push the tank on top
    // of it.
    StopBody();
  }
  // Runs even when the tank stands still, so aiming works without moving.
  if (TankModelController* model = _tankModel.Get()) model->SetTurretForward();
}

void TankMotor::SetTankDirection(const engine::Vector3& dir) {
  // A resting knob passes a zero vector; facing it has no meaning.
  if (dir.SqrMagnitude() < 1e-8f) return;
  GetTransform().SetForward(dir);
}

void TankMotor::SetFixedPosition(const engine::Vector3& pos) {
  GetTransform().SetPosition({pos.x, 0, pos.z});
  StopBody();
}

void TankMotor::StopBody() {
  if (engine::Rigidbody* body = _localRigidbody.Get()) {
    body->SetVelocity(engine::Vector3::Zero());
    body->SetAngularVelocity(engine::Vector3::Zero());
  }
}
