#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace platform::room {

// Brings another client's copy of an observed transform to the pose its owner streams.
// The rule: the first pose received is taken at once. Each later one becomes the target, and the
// gap between the copy's current local pose and it is closed at a constant speed over one stream
// period: position by at most (gap distance / period) x frame time per frame, rotation by at most
// (gap angle / period) x frame time degrees. The copy so reaches each pose just as the next one
// is due, and stays on the last one when no more arrive. Times are unscaled seconds.
class SmoothedTransform {
 public:
  static constexpr float kPeriod = 0.1f;  // seconds between stream ticks

  void Receive(engine::Transform& transform, const engine::Vector3& localPosition,
               const engine::Quaternion& localRotation);
  void Step(engine::Transform& transform, float deltaSeconds);

 private:
  bool _hasTarget = false;
  engine::Vector3 _position;
  engine::Quaternion _rotation;
  float _speed = 0;             // world units per second
  float _degreesPerSecond = 0;  // degrees per second
};

}  // namespace platform::room
