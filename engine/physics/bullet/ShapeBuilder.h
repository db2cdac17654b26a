#pragma once

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine::physicsimpl {

// Makes the Bullet shape of a collider's geometry at its object's lossy scale; null when the geometry has
// no usable shape (a hull of fewer than three points that span a plane).
class ShapeBuilder {
 public:
  static constexpr float kMinimumExtent =
      0.001f;  // world units: thinner boxes, spheres and capsules grow to it

  static std::unique_ptr<btCollisionShape> Build(const ColliderGeometry& geometry, const Vector3& scale);
  // Extent of a convex shape along a unit direction of its own frame.
  static float Width(const btConvexShape& shape, const btVector3& direction);

 private:
  static std::unique_ptr<btCollisionShape> Box(const ColliderGeometry& geometry, const Vector3& scale);
  static std::unique_ptr<btCollisionShape> Sphere(const ColliderGeometry& geometry, const Vector3& scale);
  static std::unique_ptr<btCollisionShape> Capsule(const ColliderGeometry& geometry, const Vector3& scale);
  static std::unique_ptr<btCollisionShape> Hull(const ColliderGeometry& geometry, const Vector3& scale);
};

}  // namespace engine::physicsimpl
