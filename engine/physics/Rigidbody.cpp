/*
 * Holds the settings and velocities of a rigid body and passes them on to Bullet while the body
 * takes part in physics. Mode, gravity, mass and constraint changes go through a rebuild, whereas
 * velocities are written straight to the Bullet object. Position and rotation live in the
 * transform alone. Enabling registers the body with the world's physics, and disabling or
 * destroying it unregisters it.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BodyRecord.h"
#include "engine/physics/bullet/Convert.h"

namespace engine {
namespace {
bool IsFinite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

Rigidbody::~Rigidbody() {
  if (_physics) _physics->Unregister(*this);
}

void Rigidbody::SetKinematic(bool isKinematic) {
  if (_isKinematic == isKinematic) return;
  _isKinematic = isKinematic;
  // A switch in either direction starts from rest; a velocity stored while kinematic is not
  // carried into dynamic motion.
  _velocity = _angularVelocity = Vector3::Zero();
  if (_physics) _physics->Rebuild(*this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
  if (_useGravity == useGravity) return;
  _useGravity = useGravity;
  if (_physics) _physics->Rebuild(*this);
}

void Rigidbody::SetMass(float mass) {
  // The negated test also catches NaN. Zero must not get through, because Bullet treats a body of
  // zero mass as static.
  if (!(mass > 0) || !std::isfinite(mass)) {
    Log::Warning("physics", "Mass of '" + GetGameObject().GetName() + "' must be above 0; kept " +
                                std::to_string(_mass));
    return;
  }
  _mass = mass;
  if (_physics) _physics->Rebuild(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  _constraints = constraints;
  if (_physics) _physics->Rebuild(*this);
}

Vector3 Rigidbody::Velocity() const {
  // While a dynamic body is simulated, Bullet holds the current value, changed by gravity and
  // contacts; the field only has what was last set. Kinematic or unregistered bodies answer from
  // the field.
  if (_record && !_isKinematic) return physicsimpl::FromBullet(_record->object->getLinearVelocity());
  return _velocity;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
  // A NaN or infinite component drops the whole call, and the previous velocity stays.
  if (!IsFinite(velocity)) return;
  // Stored even without a record, so a velocity set while the body is disabled can still be read
  // back.
  _velocity = Masked(velocity, false);
  if (_record && !_isKinematic) _record->object->setLinearVelocity(physicsimpl::ToBullet(_velocity));
}

Vector3 Rigidbody::AngularVelocity() const {
  if (_record && !_isKinematic) return physicsimpl::FromBullet(_record->object->getAngularVelocity());
  return _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
  if (!IsFinite(velocity)) return;
  _angularVelocity = Masked(velocity, true);
  if (_record && !_isKinematic) _record->object->setAngularVelocity(physicsimpl::ToBullet(_angularVelocity));
}

Vector3 Rigidbody::Position() const {
  return GetTransform().Position();
}

void Rigidbody::SetPosition(const Vector3& position) {
  GetTransform().SetPosition(position);
}

Quaternion Rigidbody::Rotation() const {
  return GetTransform().Rotation();
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
  GetTransform().SetRotation(rotation);
}

void Rigidbody::BindRecord(PhysicsWorld* physics, physicsimpl::BodyRecord* record) {
  _physics = physics;
  _record = record;
}

void Rigidbody::OnEnable() {
  PhysicsWorld::Attach(GetWorld()).Register(*this);
}

void Rigidbody::OnDisable() {
  if (_physics) _physics->Unregister(*this);
}

// Multiplies each component by 0 or 1. With FreezePositionY set, a linear velocity of (3, 4, 5)
// becomes (3, 0, 5), while an angular one looks only at the rotation flags and stays whole.
Vector3 Rigidbody::Masked(const Vector3& velocity, bool angular) const {
  auto keep = [this](RigidbodyConstraints axis) { return HasFlag(_constraints, axis) ? 0.0f : 1.0f; };
  if (angular) {
    return {velocity.x * keep(RigidbodyConstraints::FreezeRotationX),
            velocity.y * keep(RigidbodyConstraints::FreezeRotationY),
            velocity.z * keep(RigidbodyConstraints::FreezeRotationZ)};
  }
  return {velocity.x * keep(RigidbodyConstraints::FreezePositionX),
          velocity.y * keep(RigidbodyConstraints::FreezePositionY),
          velocity.z * keep(RigidbodyConstraints::FreezePositionZ)};
}

}  // namespace engine
