/*
 * Casts a ray through the broadphase's bounding volume trees and keeps the closest solid shape it
 * strikes. Walk visits the nodes, Offer turns a leaf into the colliders behind it, and Test runs
 * the cast that suits each shape. They share the best fraction, which starts at 1 and only
 * shrinks; Reach turns it into a distance, so a closer hit lets the walk drop nodes that begin
 * beyond it.
 */
#include "engine/physics/bullet/NearestRayHit.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet/BodyRecord.h"
#include "engine/physics/bullet/ColliderRecord.h"
#include "engine/physics/bullet/Owners.h"

namespace engine::physicsimpl {
namespace {

// Keeps Bullet's nearest hit on one shape.
struct SingleShapeHit : btCollisionWorld::RayResultCallback {
  btVector3 normal{0, 0, 0};
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    normal = normalInWorldSpace
                 ? result.m_hitNormalLocal
                 : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return result.m_hitFraction;
  }
};

}  // namespace

NearestRayHit::NearestRayHit(const btVector3& from, const btVector3& to, uint32_t layerMask, Stack& stack)
    : _from(from), _to(to), _length((to - from).length()), _layerMask(layerMask), _stack(stack) {
  btVector3 direction = (to - from) / _length;
  for (int i = 0; i < 3; ++i) {
    // A large finite value stands in for infinity: an origin exactly on a slab's side gives 0
    // times it, which is 0, where infinity would give NaN.
    _inverseDirection[i] = direction[i] == 0 ? BT_LARGE_FLOAT : 1 / direction[i];
  }
}

void NearestRayHit::Walk(const btDbvtBroadphase& broadphase) {
  _stack.clear();
  btScalar enters = 0;
  // The dynamic and the fixed set of the broadphase, walked together, nearest node first.
  for (const btDbvt& tree : broadphase.m_sets) {
    if (tree.m_root && Meets(*tree.m_root, enters)) _stack.emplace_back(tree.m_root, enters);
  }
  while (!_stack.empty()) {
    auto [node, nodeEnters] = _stack.back();
    _stack.pop_back();
    // Checked again after the pop, because a hit found since the push may have brought the reach
    // in front of this node.
    while (nodeEnters < Reach()) {
      if (node->isleaf()) {
        Offer(*static_cast<const btBroadphaseProxy*>(node->data));
        break;
      }
      btScalar enters[2] = {0, 0};
      bool meets[2] = {Meets(*node->childs[0], enters[0]), Meets(*node->childs[1], enters[1])};
      if (!meets[0] && !meets[1]) break;
      // On down the nearer child; the farther one, when the ray meets both, waits on the stack.
      int nearer = meets[0] && meets[1] ? int(enters[1] < enters[0]) : int(meets[1]);
      if (meets[1 - nearer]) _stack.emplace_back(node->childs[1 - nearer], enters[1 - nearer]);
      nodeEnters = enters[nearer];
      node = node->childs[nearer];
    }
  }
}

// The slab test without branches: the walk spends its time here.
bool NearestRayHit::Meets(const btDbvtNode& node, btScalar& enters) const {
  // For an x direction of 0.5 (inverse 2) and bounds from 2 to 4 ahead of the origin, the ray
  // enters at 4 and leaves at 8. A negative direction swaps the two, hence the min and max.
  btVector3 toMins = (node.volume.Mins() - _from) * _inverseDirection;
  btVector3 toMaxs = (node.volume.Maxs() - _from) * _inverseDirection;
  btVector3 nearSides = toMins;
  nearSides.setMin(toMaxs);
  btVector3 farSides = toMins;
  farSides.setMax(toMaxs);
  enters = std::max({nearSides.x(), nearSides.y(), nearSides.z()});
  btScalar leaves = std::min({farSides.x(), farSides.y(), farSides.z()});
  // An origin inside the bounds gives a negative entry, which still counts as long as the exit
  // lies ahead.
  return enters <= leaves && leaves > 0 && enters < Reach();
}

void NearestRayHit::Offer(const btBroadphaseProxy& proxy) {
  auto* object = static_cast<btCollisionObject*>(proxy.m_clientObject);
  if (ColliderRecord* collider = ColliderOwner(object)) {
    if (Wanted(*collider)) Test(*collider, *object, object->getWorldTransform());
    return;
  }
  BodyRecord* body = BodyOwner(object);
  if (!body || (_layerMask & body->layerBits) == 0) return;
  // solids[i] must match child i of the compound, since one index finds both the collider and its
  // local pose.
  for (size_t i = 0; i < body->solids.size(); ++i) {
    ColliderRecord& solid = *body->solids[i];
    if (Wanted(solid)) {
      Test(solid, *object,
           object->getWorldTransform() * body->compound->getChildTransform(static_cast<int>(i)));
    }
  }
}

bool NearestRayHit::Wanted(const ColliderRecord& collider) const {
  return collider.shape && !collider.trigger && (_layerMask & (1u << collider.layer)) != 0;
}

void NearestRayHit::Test(ColliderRecord& collider, btCollisionObject& object, const btTransform& pose) {
  const btCollisionShape& shape = *collider.shape;
  btScalar fraction = _fraction;
  btVector3 normal;
  bool hit = false;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      hit = RayBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), pose, fraction, normal);
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      hit =
          RaySphere(static_cast<const btSphereShape&>(shape).getRadius(), pose.getOrigin(), fraction, normal);
      break;
    default:
      hit = RayConvex(object, shape, pose, fraction, normal);
  }
  if (!hit || fraction >= _fraction) return;
  _collider = &collider;
  _fraction = fraction;
  // RaySphere returns a normal as long as the radius, so the length is evened out here.
  _normal = normal.normalized();
}

// Works in the box's own space, where a fraction along the ray is the same as in the world. With
// half extent 1, origin x -3 and delta x 4, the ray enters at (-1 + 3) / 4 = 0.5 and exits at 1,
// and the face normal is -x.
bool NearestRayHit::RayBox(const btVector3& halfExtents, const btTransform& pose, btScalar& fraction,
                           btVector3& normal) const {
  btVector3 origin = pose.invXform(_from);
  btVector3 delta = pose.invXform(_to) - origin;
  btScalar enter = -BT_LARGE_FLOAT;
  btScalar exit = BT_LARGE_FLOAT;
  int face = 0;
  for (int i = 0; i < 3; ++i) {
    // The ray runs parallel to this pair of faces, so there is nothing to divide by: either the
    // origin lies between them or the ray misses.
    if (std::fabs(delta[i]) < SIMD_EPSILON) {
      if (std::fabs(origin[i]) > halfExtents[i]) return false;
      continue;
    }
    btScalar near = (-halfExtents[i] - origin[i]) / delta[i];
    btScalar far = (halfExtents[i] - origin[i]) / delta[i];
    if (near > far) std::swap(near, far);
    if (near > enter) {
      enter = near;
      face = i;
    }
    exit = std::min(exit, far);
  }
  // Behind the origin, inside the box (enter below 0) or beyond the ray's end: no hit.
  if (enter > exit || enter < 0 || enter > 1) return false;
  btVector3 local(0, 0, 0);
  local[face] = delta[face] > 0 ? -1 : 1;
  fraction = enter;
  normal = pose.getBasis() * local;
  return true;
}

// Solves a quadratic for its smaller root, the entry point. From x 0 to x 10 with the centre at x
// 5 and radius 1: a = 100, b = -50, c = 24, the discriminant is 100 and t = (50 - 10) / 100 = 0.4,
// which is x 4.
bool NearestRayHit::RaySphere(btScalar radius, const btVector3& center, btScalar& fraction,
                              btVector3& normal) const {
  btVector3 delta = _to - _from;
  btVector3 offset = _from - center;
  btScalar a = delta.length2();
  btScalar b = offset.dot(delta);
  btScalar c = offset.length2() - radius * radius;
  btScalar discriminant = b * b - a * c;
  if (c < 0 || discriminant < 0 || a == 0) return false;  // starts inside, or passes by
  btScalar t = (-b - std::sqrt(discriminant)) / a;
  if (t < 0 || t > 1) return false;
  fraction = t;
  normal = _from + delta * t - center;
  return true;
}

bool NearestRayHit::RayConvex(btCollisionObject& object, const btCollisionShape& shape,
                              const btTransform& pose, btScalar& fraction, btVector3& normal) const {
  SingleShapeHit single;
  // Seeded with the best fraction so far, so that Bullet can ignore anything farther.
  single.m_closestHitFraction = _fraction;
  btTransform from(btQuaternion::getIdentity(), _from);
  btTransform to(btQuaternion::getIdentity(), _to);
  btCollisionWorld::rayTestSingle(from, to, &object, &shape, pose, single);
  if (!single.hasHit()) return false;
  fraction = single.m_closestHitFraction;
  normal = single.normal;
  return true;
}

}  // namespace engine::physicsimpl
