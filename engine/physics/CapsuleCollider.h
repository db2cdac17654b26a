#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis: a cylinder with a half sphere at each end. A height below twice the
// radius gives a sphere.
class CapsuleCollider final : public Collider {
 public:
  static constexpr int kAxisX = 0;
  static constexpr int kAxisY = 1;
  static constexpr int kAxisZ = 2;

  const Vector3& Center() const { return _center; }
  void SetCenter(const Vector3& center);
  float Radius() const { return _radius; }  // local units
  void SetRadius(float radius);
  float Height() const { return _height; }  // end to end, caps included, local units
  void SetHeight(float height);
  int Direction() const { return _direction; }  // kAxisX, kAxisY or kAxisZ
  void SetDirection(int axis);

  ColliderGeometry Geometry() const override;

 private:
  Vector3 _center;
  float _radius = 0.5f;
  float _height = 2;
  int _direction = kAxisY;
};

}  // namespace engine
