/*
 * Keeps a box's local centre and size and packs them into a ColliderGeometry; a setter ignores
 * non-finite input and otherwise stores the value before asking for a rebuild.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
  if (!AcceptShapeValue(center, "box centre")) return;
  _center = center;
  GeometryChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
  if (!AcceptShapeValue(size, "box size")) return;
  _size = size;
  GeometryChanged();
}

ColliderGeometry BoxCollider::Geometry() const {
  ColliderGeometry geometry;
  geometry.kind = ColliderGeometry::Kind::Box;
  geometry.center = _center;
  geometry.size = _size;
  return geometry;
}

}  // namespace engine
