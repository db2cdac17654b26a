#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

// The battle camera: follows one target at a fixed offset, looking down at 60 degrees, with an
// easing that starts slow on every new target and follows tightly after about five seconds.
class CameraController : public engine::Component {
 public:
  static constexpr float kEaseGrowth = 2.0f;  // per second
  static constexpr float kEaseLimit = 10.0f;

  // Set when the camera is created; a handle, so a camera of an unloaded scene reads as none.
  static inline engine::WorldLocal<engine::Handle<CameraController>> _instance;

  // Follows `target` (null: stays where it is) and restarts the easing.
  void SetTargetTransform(engine::Transform* target);
  // The followed object's transform; null when none or when it is gone.
  engine::Transform* GetTarget() const;
  float GetTimeOffset() const { return _timeOffset; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Handle<engine::GameObject> _targetTransform;
  engine::Vector3 _posOffset{0, 14, -9.9f};
  engine::Quaternion _cameraRot = engine::Quaternion::Euler(60, 0, 0);
  float _timeOffset = 0;
};
