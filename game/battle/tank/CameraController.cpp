/*
 * Moves the battle camera on each late update toward its target's position plus a fixed offset,
 * with a blend factor that starts again from zero after every SetTargetTransform call.
 */
#include "game/battle/tank/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

void CameraController::Awake() {
  _instance = engine::Handle<CameraController>(this);
}

void CameraController::SetTargetTransform(engine::Transform* target) {
  _targetTransform = target != nullptr ? &target->GetGameObject() : nullptr;
  _timeOffset = 0;
}

engine::Transform* CameraController::GetTarget() const {
  engine::GameObject* target = _targetTransform.Get();
  return target != nullptr ? &target->GetTransform() : nullptr;
}

void CameraController::LateUpdate() {
  engine::Transform* target = GetTarget();
  if (target == nullptr) return;
  const float deltaTime = GetWorld().GetTime().DeltaTime();
  if (_timeOffset < kEaseLimit) _timeOffset += kEaseGrowth * deltaTime;
  // _timeOffset gains 2 per second up to about 10, so after 5 seconds a frame of 0.02 s covers
  // 0.02 * 10 = 0.2 of the remaining distance.
  const float k = deltaTime * _timeOffset;
  engine::Transform& own = GetTransform();
  own.SetPosition(engine::Vector3::Lerp(own.Position(), target->Position() + _posOffset, k));
  own.SetRotation(engine::Quaternion::Slerp(own.Rotation(), _cameraRot, k));
}
