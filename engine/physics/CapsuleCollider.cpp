/*
 * Keeps a capsule's local dimensions and axis and packs them into a ColliderGeometry, requesting a
 * rebuild after each accepted change.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
  if (!AcceptShapeValue(center, "capsule centre")) return;
  _center = center;
  GeometryChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  if (!AcceptShapeValue(radius, "capsule radius")) return;
  _radius = radius;
  GeometryChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (!AcceptShapeValue(height, "capsule height")) return;
  _height = height;
  GeometryChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  // Out-of-range axes are clamped rather than rejected: -1 becomes kAxisX and 5 becomes kAxisZ.
  _direction = std::clamp(axis, kAxisX, kAxisZ);
  GeometryChanged();
}

ColliderGeometry CapsuleCollider::Geometry() const {
  ColliderGeometry geometry;
  geometry.kind = ColliderGeometry::Kind::Capsule;
  geometry.center = _center;
  // Setters accept negative values and the getters return them as set; only the geometry drops the
  // sign.
  geometry.radius = std::fabs(_radius);
  geometry.height = std::fabs(_height);
  geometry.axis = _direction;
  return geometry;
}

}  // namespace engine
