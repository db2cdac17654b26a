/*
 * Stores the movable parts of a tank model and a turret direction that is kept apart from the
 * body's rotation. Setting the direction only records it; SetTurretForward applies it. Missing
 * parts are tolerated throughout.
 */
#include "game/battle/tank/TankModelController.h"

#include "engine/core/GameObject.h"
#include "engine/render/CaterpillarAnimator.h"

void TankModelController::SetParts(const Parts& parts) {
  _turretTransform = parts.turret;
  _turretAnchor = parts.turretAnchor;
  _barrelTransform = parts.barrel;
  _leftCaterpillar = parts.leftCaterpillar;
  _rightCaterpillar = parts.rightCaterpillar;
}

void TankModelController::Start() {
  // Starts from the body's facing, so a turret that has not been aimed yet points ahead.
  _turretDir = GetTransform().Forward();
}

void TankModelController::SetTurretDirection(const engine::Vector3& dir) {
  if (dir == engine::Vector3::Zero()) return;
  _turretDir = dir;
}

// Has to be called again after the body turns, as TankMotor::Update does, so that the turret holds
// its aim.
void TankModelController::SetTurretForward() {
  // Without a turret part the body would turn instead.
  if (engine::GameObject* turret = _turretTransform.Get()) turret->GetTransform().SetForward(_turretDir);
}

engine::Transform* TankModelController::GetTurretAnchor() const {
  return TransformOr(_turretAnchor);
}
engine::Transform* TankModelController::GetTurretTransform() const {
  return TransformOr(_turretTransform);
}
engine::Transform* TankModelController::GetBarrelTransform() const {
  return TransformOr(_barrelTransform);
}

void TankModelController::SetCaterpillarSpeed(float speed) {
  if (auto* left = _leftCaterpillar.Get()) left->SetSpeed(speed);
  if (auto* right = _rightCaterpillar.Get()) right->SetSpeed(speed);
}

engine::Transform* TankModelController::TransformOr(const engine::Handle<engine::GameObject>& part) const {
  engine::GameObject* object = part.Get();
  // Falling back to this object's transform means callers get a usable pointer, never null.
  return object ? &object->GetTransform() : &GetTransform();
}
