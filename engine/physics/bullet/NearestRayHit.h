#pragma once

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <cstdint>

namespace engine::physicsimpl {

struct ColliderRecord;

// Finds the nearest solid collider on a layer of the mask along a ray, by walking the broadphase.
// Boxes and spheres are tested exactly here; other shapes go to Bullet's convex ray cast. A shape the ray
// starts inside is not hit.
class NearestRayHit : public btBroadphaseRayCallback {
 public:
  NearestRayHit(const btVector3& from, const btVector3& to, uint32_t layerMask);

  // Called by the broadphase for every object whose bounds the ray crosses.
  bool process(const btBroadphaseProxy* proxy) override;

  ColliderRecord* Collider() const { return _collider; }
  btScalar Fraction() const { return _fraction; }  // of the way from `from` to `to`
  const btVector3& Normal() const { return _normal; }

 private:
  bool Wanted(const ColliderRecord& collider) const;
  void Test(ColliderRecord& collider, btCollisionObject& object, const btTransform& pose);
  bool RayBox(const btVector3& halfExtents, const btTransform& pose, btScalar& fraction,
              btVector3& normal) const;
  bool RaySphere(btScalar radius, const btVector3& center, btScalar& fraction, btVector3& normal) const;
  bool RayConvex(btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose,
                 btScalar& fraction, btVector3& normal) const;

  btVector3 _from;
  btVector3 _to;
  uint32_t _layerMask;
  ColliderRecord* _collider = nullptr;
  btScalar _fraction = 1;
  btVector3 _normal{0, 0, 0};
};

}  // namespace engine::physicsimpl
