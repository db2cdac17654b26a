#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class PhysicsWorld;
namespace physicsimpl {
struct BodyRecord;
}

// Axes a rigid body may not move along or turn about, in world space. Combine with |.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

// Moves its object by physics. The colliders on its object and below it (down to the next rigid body) move
// with it as one body and never touch each other.
//   dynamic:   gravity, velocities and contacts move it; its transform is written after every physics step.
//              Setting the transform (or Position/Rotation) teleports it at the next step, which then pushes
//              it out of whatever it was put into.
//   kinematic: follows its transform; pushes dynamic bodies, is never pushed.
// It takes part while it is enabled and its object is active.
class Rigidbody final : public Component {
 public:
  ~Rigidbody() override;

  bool IsKinematic() const { return _isKinematic; }
  void SetKinematic(bool isKinematic);
  bool UseGravity() const { return _useGravity; }
  void SetUseGravity(bool useGravity);
  float Mass() const { return _mass; }  // kilograms; above 0
  void SetMass(float mass);
  RigidbodyConstraints Constraints() const { return _constraints; }
  void SetConstraints(RigidbodyConstraints constraints);

  Vector3 Velocity() const;  // world units per second
  void SetVelocity(const Vector3& velocity);
  Vector3 AngularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(const Vector3& velocity);

  // The body's pose is its transform's world pose.
  Vector3 Position() const;
  void SetPosition(const Vector3& position);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& rotation);

  // Physics internals.
  physicsimpl::BodyRecord* Record() const { return _record; }
  void BindRecord(PhysicsWorld* physics, physicsimpl::BodyRecord* record);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Zeroes the parts of a velocity along frozen axes.
  Vector3 Masked(const Vector3& velocity, bool angular) const;

  bool _isKinematic = false;
  bool _useGravity = true;
  float _mass = 1;
  RigidbodyConstraints _constraints = RigidbodyConstraints::None;
  Vector3 _velocity;
  Vector3 _angularVelocity;
  PhysicsWorld* _physics = nullptr;
  physicsimpl::BodyRecord* _record = nullptr;
};

}  // namespace engine
