/*
 * Ties a collider's lifetime and shape changes to the physics world. Enabling registers it,
 * disabling or destroying it unregisters it, and a change in between triggers a rebuild. The
 * _physics pointer set by BindRecord decides whether there is a world to tell.
 */
#include "engine/physics/Collider.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
  if (_physics) _physics->Unregister(*this);
}

void Collider::SetTrigger(bool isTrigger) {
  if (_isTrigger == isTrigger) return;
  _isTrigger = isTrigger;
  GeometryChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
  // A bound collider asks the physics world; an unbound one searches its object and the parents
  // instead.
  if (_physics) return _physics->AttachedRigidbody(*this);
  return GetGameObject().GetComponentInParent<Rigidbody>();
}

void Collider::BindRecord(PhysicsWorld* physics, physicsimpl::ColliderRecord* record) {
  _physics = physics;
  _record = record;
}

void Collider::GeometryChanged() {
  if (_physics) _physics->Rebuild(*this);
}

bool Collider::AcceptShapeValue(float value, const char* what) const {
  if (std::isfinite(value)) return true;
  Log::Warning("physics",
               std::string("Ignored a non-finite ") + what + " on '" + GetGameObject().GetName() + "'");
  return false;
}

bool Collider::AcceptShapeValue(const Vector3& value, const char* what) const {
  // Evaluation stops at the first bad component, so a vector logs at most one warning.
  return AcceptShapeValue(value.x, what) && AcceptShapeValue(value.y, what) &&
         AcceptShapeValue(value.z, what);
}

void Collider::OnEnable() {
  PhysicsWorld::Attach(GetWorld()).Register(*this);
}

void Collider::OnDisable() {
  if (_physics) _physics->Unregister(*this);
}

}  // namespace engine
