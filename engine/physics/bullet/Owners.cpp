/*
 * Ties Bullet objects and shapes to engine records through the user pointer, with the user index
 * as the type check before each cast back. The tagging functions write both, the owner lookups
 * read them, and ColliderAt and FilterSideOf build on the lookups to treat a lone collider and a
 * compound body alike.
 */
#include "engine/physics/bullet/Owners.h"

#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/bullet/BodyRecord.h"
#include "engine/physics/bullet/ColliderRecord.h"

namespace engine::physicsimpl {
namespace {
// The two values must stay different, or a body's record would be cast to a collider's.
constexpr int kColliderTag = 0x436F6C;  // user index of our colliders' objects and shapes
constexpr int kBodyTag = 0x426F64;      // user index of our rigid bodies
}  // namespace

void Tag(btCollisionObject& object, ColliderRecord& owner) {
  object.setUserPointer(&owner);
  object.setUserIndex(kColliderTag);
}

void Tag(btCollisionObject& object, BodyRecord& owner) {
  object.setUserPointer(&owner);
  object.setUserIndex(kBodyTag);
}

void Tag(btCollisionShape& shape, ColliderRecord& owner) {
  shape.setUserPointer(&owner);
  shape.setUserIndex(kColliderTag);
}

ColliderRecord* ColliderOwner(const btCollisionObject* object) {
  if (!object || object->getUserIndex() != kColliderTag) return nullptr;
  return static_cast<ColliderRecord*>(object->getUserPointer());
}

BodyRecord* BodyOwner(const btCollisionObject* object) {
  if (!object || object->getUserIndex() != kBodyTag) return nullptr;
  return static_cast<BodyRecord*>(object->getUserPointer());
}

ColliderRecord* ShapeOwner(const btCollisionShape* shape) {
  if (!shape || shape->getUserIndex() != kColliderTag) return nullptr;
  return static_cast<ColliderRecord*>(shape->getUserPointer());
}

ColliderRecord* ColliderAt(const btCollisionObject* object, int childIndex) {
  // An object with its own collider ignores the child index. For a body the index counts into
  // solids, and one outside that range gives null, which callers must expect.
  if (ColliderRecord* own = ColliderOwner(object)) return own;
  BodyRecord* body = BodyOwner(object);
  if (!body || childIndex < 0 || childIndex >= static_cast<int>(body->solids.size())) return nullptr;
  return body->solids[childIndex];
}

FilterSide FilterSideOf(const btCollisionObject* object) {
  if (const ColliderRecord* collider = ColliderOwner(object)) {
    return {true, collider->body, 1u << collider->layer, LayerCollisionMatrix::MaskOf(collider->layer)};
  }
  if (const BodyRecord* body = BodyOwner(object)) return {true, body, body->layerBits, body->meetsBits};
  // An object with neither tag comes back with known false.
  return {};
}

}  // namespace engine::physicsimpl
