#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;

// The nearest collider a ray met. The collider pointer is valid until the end of the frame.
struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;       // world position
  Vector3 normal;      // unit, surface normal at the point
  float distance = 0;  // world units from the ray's origin
};

}  // namespace engine
