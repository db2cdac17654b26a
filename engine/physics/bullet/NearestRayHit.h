#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace engine::physicsimpl {

struct ColliderRecord;

// Finds the nearest solid collider on a layer of the mask along a ray. It walks the broadphase trees
// nearest node first and never looks past the nearest hit found so far (Bullet's own walk keeps the whole
// ray to the end). Boxes and spheres are tested exactly here; other shapes go to Bullet's convex ray cast.
// A shape the ray starts inside is not hit.
class NearestRayHit {
 public:
  // Nodes still to visit, with the distance at which the ray enters them; kept by the caller so that a
  // ray allocates nothing.
  using Stack = std::vector<std::pair<const btDbvtNode*, btScalar>>;

  NearestRayHit(const btVector3& from, const btVector3& to, uint32_t layerMask, Stack& stack);

  void Walk(const btDbvtBroadphase& broadphase);

  ColliderRecord* Collider() const { return _collider; }
  btScalar Fraction() const { return _fraction; }  // of the way from `from` to `to`
  const btVector3& Normal() const { return _normal; }

 private:
  // True when the ray meets the node's bounds before the nearest hit so far, entering them at `enters`.
  bool Meets(const btDbvtNode& node, btScalar& enters) const;
  btScalar Reach() const { return _fraction * _length; }
  void Offer(const btBroadphaseProxy& proxy);
  bool Wanted(const ColliderRecord& collider) const;
  void Test(ColliderRecord& collider, btCollisionObject& object, const btTransform& pose);
  bool RayBox(const btVector3& halfExtents, const btTransform& pose, btScalar& fraction,
              btVector3& normal) const;
  bool RaySphere(btScalar radius, const btVector3& center, btScalar& fraction, btVector3& normal) const;
  bool RayConvex(btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose,
                 btScalar& fraction, btVector3& normal) const;

  btVector3 _from;
  btVector3 _to;
  btScalar _length;
  btVector3 _inverseDirection;
  uint32_t _layerMask;
  Stack& _stack;
  ColliderRecord* _collider = nullptr;
  btScalar _fraction = 1;
  btVector3 _normal{0, 0, 0};
};

}  // namespace engine::physicsimpl
