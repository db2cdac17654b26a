/*
 * Receive turns the gap to each new pose into two speeds, and Step spends them frame by frame, so
 * Receive must run before Step has any effect. The stored target is what ends the movement.
 */
#include "platform/room/client/SmoothedTransform.h"

#include "engine/core/Transform.h"

namespace platform::room {

void SmoothedTransform::Receive(engine::Transform& transform, const engine::Vector3& localPosition,
                                const engine::Quaternion& localRotation) {
  _position = localPosition;
  _rotation = localRotation;
  if (!_hasTarget) {
    _hasTarget = true;
    transform.SetLocalPosition(localPosition);
    transform.SetLocalRotation(localRotation);
    _speed = _degreesPerSecond = 0;
    return;
  }
  // A gap of 0.5 units gives 0.5 / 0.1 = 5 units per second, so a 0.02 s frame moves the copy 0.1
  // units and five frames close it.
  _speed = engine::Vector3::Distance(transform.LocalPosition(), localPosition) / kPeriod;
  _degreesPerSecond = engine::Quaternion::Angle(transform.LocalRotation(), localRotation) / kPeriod;
}

void SmoothedTransform::Step(engine::Transform& transform, float deltaSeconds) {
  if (!_hasTarget || deltaSeconds <= 0) return;
  const engine::Vector3& position = transform.LocalPosition();
  if (!(position == _position)) {
    transform.SetLocalPosition(engine::Vector3::MoveTowards(position, _position, _speed * deltaSeconds));
  }
  const engine::Quaternion& rotation = transform.LocalRotation();
  if (!(rotation == _rotation)) {
    transform.SetLocalRotation(
        engine::Quaternion::RotateTowards(rotation, _rotation, _degreesPerSecond * deltaSeconds));
  }
}

}  // namespace platform::room
