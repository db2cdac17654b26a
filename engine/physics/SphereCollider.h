#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around its centre; its radius scales with the largest axis of its object's scale.
class SphereCollider final : public Collider {
 public:
  const Vector3& Center() const { return _center; }
  void SetCenter(const Vector3& center);
  float Radius() const { return _radius; }  // local units
  void SetRadius(float radius);

  ColliderGeometry Geometry() const override;

 private:
  Vector3 _center;
  float _radius = 0.5f;
};

}  // namespace engine
