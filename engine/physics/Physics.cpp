/*
 * Forwards static queries to the physics of the current world, turning physics on there if it was
 * not on yet.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           uint32_t layerMask) {
  return PhysicsWorld::Attach(World::Current()).Raycast(origin, direction, maxDistance, layerMask);
}

Collider* Physics::ReceivingCollider() {
  World* world = World::CurrentOrNull();
  // Asking without a current world gives null.
  return world ? PhysicsWorld::Attach(*world).ReceivingCollider() : nullptr;
}

}  // namespace engine
