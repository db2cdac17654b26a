#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btTransform.h>

#include <cstdint>
#include <memory>

#include "engine/math/Vector3.h"

namespace engine {
class Collider;
}

namespace engine::physicsimpl {

struct BodyRecord;

// The Bullet side of one collider taking part in physics.
//   solid collider of a rigid body: a child shape of the body's compound (no object of its own);
//   static collider or any trigger: its own Bullet object (a trigger of a body follows the body).
struct ColliderRecord {
  explicit ColliderRecord(Collider& owner) : collider(owner) {}

  bool InCompound() const { return body && !trigger && shape; }

  Collider& collider;
  std::unique_ptr<btCollisionShape> shape;    // null while the geometry has no usable shape
  std::unique_ptr<btCollisionObject> object;  // own Bullet object, when not in a compound
  BodyRecord* body = nullptr;                 // the rigid body it moves with
  int layer = 0;
  bool trigger = false;
  Vector3 scale = Vector3::One();  // lossy scale the shape was built for
  btTransform stepPose;            // its own object's pose at the last step (sweeps of moving triggers)
  bool hasStepPose = false;        // false until it took part in a step where it now is
  uint64_t structure = 0;          // ChainSignature::structure when last placed
  uint64_t pose = 0;               // pose signature when last placed (to its body, or to the root)
};

}  // namespace engine::physicsimpl
