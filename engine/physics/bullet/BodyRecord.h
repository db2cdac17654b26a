#pragma once

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Rigidbody;
}

namespace engine::physicsimpl {

struct ColliderRecord;

// The Bullet side of one rigid body taking part in physics: one Bullet body whose compound holds the
// solid colliders that move with it.
struct BodyRecord {
  explicit BodyRecord(Rigidbody& owner) : rigidbody(owner) {}

  Rigidbody& rigidbody;
  std::unique_ptr<btEmptyShape> empty = std::make_unique<btEmptyShape>();  // shape while it has no solids
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> object;
  std::vector<ColliderRecord*> solids;    // solids[i] is child i of the compound
  std::vector<ColliderRecord*> triggers;  // triggers that follow it
  uint32_t layerBits = 0;                 // layers of its solids
  uint32_t meetsBits = 0;                 // layers any of its solids meets
  uint64_t pose = 0;                      // world pose signature of its transform when last read
  btTransform stepStart;                  // its pose when the current step began
};

}  // namespace engine::physicsimpl
