#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;

// One point where two solid colliders touch.
struct ContactPoint {
  Vector3 point;         // world position
  Vector3 normal;        // unit, from the other collider toward the receiving one
  float separation = 0;  // world units; below 0 while they overlap
};

// What a solid contact callback receives. Pointers are valid during the callback only.
struct Collision {
  Collider* collider = nullptr;        // the other collider
  Rigidbody* rigidbody = nullptr;      // the other collider's rigid body, or null for a static one
  Collider* thisCollider = nullptr;    // the receiving side's collider
  std::vector<ContactPoint> contacts;  // empty on exit
};

}  // namespace engine
