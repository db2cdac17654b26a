#pragma once

#include <span>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physicsimpl {
struct ColliderRecord;
}

// The shape a collider hands to the physics backend, in its object's local space (before scale).
struct ColliderGeometry {
  enum class Kind { Box, Sphere, Capsule, ConvexHull };
  Kind kind = Kind::Box;
  Vector3 center;                   // local offset of the shape's centre
  Vector3 size;                     // box: full edge lengths
  float radius = 0;                 // sphere and capsule
  float height = 0;                 // capsule: end to end, caps included
  int axis = 1;                     // capsule: 0 x, 1 y, 2 z
  std::span<const Vector3> points;  // convex hull: points it wraps
};

// Base of every collider. A collider takes part in physics while it is enabled and its object is active.
// It belongs to the nearest rigid body on its object or above it (its attached rigid body); without one it
// is static. A trigger reports overlaps and pushes nothing. The object's layer decides what it meets.
class Collider : public Component {
 public:
  ~Collider() override;

  bool IsTrigger() const { return _isTrigger; }
  void SetTrigger(bool isTrigger);

  // The rigid body this collider moves with, or null for a static collider.
  Rigidbody* AttachedRigidbody() const;

  virtual ColliderGeometry Geometry() const = 0;

  // Physics internals.
  physicsimpl::ColliderRecord* Record() const { return _record; }
  void BindRecord(PhysicsWorld* physics, physicsimpl::ColliderRecord* record);

 protected:
  Collider() = default;
  // Subclasses call this after a shape value changes so a live collider is rebuilt.
  void GeometryChanged();
  // Shape values must be finite; a rejected one is logged (the caller keeps its old value).
  bool AcceptShapeValue(float value, const char* what) const;
  bool AcceptShapeValue(const Vector3& value, const char* what) const;

  void OnEnable() final;
  void OnDisable() final;

 private:
  bool _isTrigger = false;
  PhysicsWorld* _physics = nullptr;
  physicsimpl::ColliderRecord* _record = nullptr;
};

}  // namespace engine
