/*
 * Stores a sphere's centre and radius, signals accepted changes, and describes the shape for
 * physics.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
  if (!AcceptShapeValue(center, "sphere centre")) return;
  _center = center;
  GeometryChanged();
}

void SphereCollider::SetRadius(float radius) {
  if (!AcceptShapeValue(radius, "sphere radius")) return;
  _radius = radius;
  GeometryChanged();
}

ColliderGeometry SphereCollider::Geometry() const {
  ColliderGeometry geometry;
  geometry.kind = ColliderGeometry::Kind::Sphere;
  geometry.center = _center;
  // Only the geometry drops the sign: after SetRadius(-2) is accepted, Radius() gives -2 but the
  // shape has radius 2.
  geometry.radius = std::fabs(_radius);
  return geometry;
}

}  // namespace engine
