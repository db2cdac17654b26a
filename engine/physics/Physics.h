#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/Layers.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Physics queries on the current world, as game code asks them.
class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // See PhysicsWorld::Raycast.
  static std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                           float maxDistance = kInfinity,
                                           uint32_t layerMask = Layers::kDefaultRaycastMask);
  // See PhysicsWorld::ReceivingCollider.
  static Collider* ReceivingCollider();
};

}  // namespace engine
