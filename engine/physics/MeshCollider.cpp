/*
 * Takes a point set from game code, keeps it only if each point is accepted, and describes it as a
 * convex hull when asked for its geometry.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>

namespace engine {

void MeshCollider::SetPoints(std::vector<Vector3> points) {
  if (!std::all_of(points.begin(), points.end(),
                   [this](const Vector3& p) { return AcceptShapeValue(p, "mesh point"); })) {
    // One refused point rejects the whole set; the earlier points and shape stay.
    return;
  }
  _points = std::move(points);
  GeometryChanged();
}

ColliderGeometry MeshCollider::Geometry() const {
  ColliderGeometry geometry;
  geometry.kind = ColliderGeometry::Kind::ConvexHull;
  geometry.points = _points;
  return geometry;
}

}  // namespace engine
