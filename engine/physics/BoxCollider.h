#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box around its centre, aligned with its object's axes and scaled with it.
class BoxCollider final : public Collider {
 public:
  const Vector3& Center() const { return _center; }
  void SetCenter(const Vector3& center);
  const Vector3& Size() const { return _size; }  // full edge lengths, local units
  void SetSize(const Vector3& size);

  ColliderGeometry Geometry() const override;

 private:
  Vector3 _center;
  Vector3 _size = Vector3::One();
};

}  // namespace engine
