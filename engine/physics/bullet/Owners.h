#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <cstdint>

namespace engine::physicsimpl {

struct BodyRecord;
struct ColliderRecord;

// Bullet objects and shapes point back at the record that made them; the user index says which kind.
void Tag(btCollisionObject& object, ColliderRecord& owner);
void Tag(btCollisionObject& object, BodyRecord& owner);
void Tag(btCollisionShape& shape, ColliderRecord& owner);

ColliderRecord* ColliderOwner(const btCollisionObject* object);
BodyRecord* BodyOwner(const btCollisionObject* object);
ColliderRecord* ShapeOwner(const btCollisionShape* shape);

// The collider a contact point or ray hit on the object belongs to (childIndex picks a body's solid).
ColliderRecord* ColliderAt(const btCollisionObject* object, int childIndex);

// How an object takes part in pair filtering.
struct FilterSide {
  bool known = false;
  const BodyRecord* body = nullptr;  // the rigid body it moves with
  uint32_t layers = 0;               // its layers
  uint32_t meets = 0;                // the layers it meets
};
FilterSide FilterSideOf(const btCollisionObject* object);

}  // namespace engine::physicsimpl
