#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// The convex hull of points given at run time (a mesh's vertices), in its object's local space. Without
// at least three points that span a plane it has no shape and meets nothing.
class MeshCollider final : public Collider {
 public:
  static constexpr float kSkin = 0.01f;  // world units the physics surface stands off the hull

  const std::vector<Vector3>& Points() const { return _points; }
  void SetPoints(std::vector<Vector3> points);

  ColliderGeometry Geometry() const override;

 private:
  std::vector<Vector3> _points;
};

}  // namespace engine
