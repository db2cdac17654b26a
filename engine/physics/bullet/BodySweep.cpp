/*
 * Checks after each step whether a dynamic body's solids passed through something, and moves the
 * body back if so. BeforeStep saves the start poses that AfterStep relies on, so the two must
 * enclose the Bullet step with the same bodies. Each solid is swept alone and the shortest allowed
 * share of the motion applies to the whole body. Triggers met on the way are gathered across the
 * solids and reported only up to that share.
 */
#include "engine/physics/bullet/BodySweep.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <algorithm>

#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BodyRecord.h"
#include "engine/physics/bullet/BulletScene.h"
#include "engine/physics/bullet/ColliderRecord.h"
#include "engine/physics/bullet/Owners.h"
#include "engine/physics/bullet/ShapeBuilder.h"

namespace engine::physicsimpl {
namespace {

// The nearest collider the solid would collide with; triggers on the way are noted, not stopped at.
class StopCallback : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  StopCallback(BodyRecord& body, ColliderRecord& solid, const btVector3& from, const btVector3& to,
               const PairFilter& filter, std::vector<BodySweep::TriggerOnTheWay>& triggers)
      : ClosestConvexResultCallback(from, to),
        _body(body),
        _solid(solid),
        _filter(filter),
        _triggers(triggers) {}

  // Skips the body's own proxy, as a solid would otherwise hit its own compound at the start of
  // the sweep.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    btBroadphaseProxy* own = _body.object->getBroadphaseHandle();
    return proxy != own && _filter.needBroadphaseCollision(proxy, own);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    // For a compound, Bullet passes the child's index in m_triangleIndex; -1 stands for an object
    // without child information.
    int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRecord* other = ColliderAt(result.m_hitCollisionObject, child);
    // Layers are compared per collider because one body can hold solids of different layers.
    // Returning without calling the base leaves the closest hit as it was, so the sweep looks on
    // past this collider.
    if (!other || !LayerCollisionMatrix::Meets(_solid.layer, other->layer)) return 1;
    if (other->trigger) {
      _triggers.push_back({{other, &_solid}, result.m_hitFraction});
      return 1;
    }
    btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                          : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                result.m_hitNormalLocal;
    // Sliding along a surface, or leaving it, is not a hit.
    if (normal.dot(m_convexToWorld - m_convexFromWorld) >= -BodySweep::kGrazingMotion) return 1;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }

 private:
  BodyRecord& _body;
  ColliderRecord& _solid;
  const PairFilter& _filter;
  std::vector<BodySweep::TriggerOnTheWay>& _triggers;
};

}  // namespace

void BodySweep::BeforeStep(const std::vector<std::unique_ptr<BodyRecord>>& bodies) {
  for (const auto& body : bodies) body->stepStart = body->object->getWorldTransform();
}

void BodySweep::AfterStep(const std::vector<std::unique_ptr<BodyRecord>>& bodies,
                          std::vector<CrossedPair>& crossed) {
  for (const auto& owned : bodies) {
    BodyRecord& body = *owned;
    // Kinematic bodies go where their transform says, so nothing may stop them here.
    if (body.rigidbody.IsKinematic() || body.solids.empty()) continue;
    const btTransform end = body.object->getWorldTransform();
    _triggers.clear();
    btScalar allowed = 1;
    for (size_t i = 0; i < body.solids.size(); ++i) {
      // Relies on solids[i] being child i of the compound; a mismatch would sweep a shape along
      // another solid's path.
      const btTransform& local = body.compound->getChildTransform(static_cast<int>(i));
      allowed = std::min(allowed, Sweep(body, *body.solids[i], body.stepStart * local, end * local));
    }
    if (allowed < 1) StopAt(body, end, allowed);
    for (const TriggerOnTheWay& trigger : _triggers) {
      // If the body was stopped at 0.4 of its motion, a trigger met at 0.7 was never reached and
      // is left out.
      if (trigger.fraction <= allowed) crossed.push_back(trigger.pair);
    }
  }
}

btScalar BodySweep::Sweep(BodyRecord& body, ColliderRecord& solid, const btTransform& from,
                          const btTransform& to) {
  if (!solid.shape->isConvex()) return 1;
  const auto& shape = static_cast<const btConvexShape&>(*solid.shape);
  btVector3 motion = to.getOrigin() - from.getOrigin();
  btScalar distance = motion.length();
  // Moves up to half its width along the way cannot skip anything the step's own tests would find.
  if (distance == 0 ||
      distance <= 0.5f * ShapeBuilder::Width(shape, from.getBasis().transpose() * (motion / distance)))
    return 1;
  StopCallback callback(body, solid, from.getOrigin(), to.getOrigin(), _scene.Filter(), _triggers);
  // The turn of the step is left out: the sweep only moves the solid along its path.
  _scene.World().convexSweepTest(&shape, from, btTransform(from.getBasis(), to.getOrigin()), callback);
  if (!callback.hasHit()) return 1;
  // Converts the reach from world units to a share of the motion: a hit at 0.25 of a 2 unit move
  // allows 0.25 + 0.01 / 2 = 0.255. The cap keeps a hit near the end from carrying the solid past
  // its end pose.
  return std::min<btScalar>(1, callback.m_closestHitFraction + kReachInto / distance);
}

void BodySweep::StopAt(BodyRecord& body, const btTransform& end, btScalar fraction) {
  btTransform stopped(body.stepStart.getRotation().slerp(end.getRotation(), fraction),
                      body.stepStart.getOrigin().lerp(end.getOrigin(), fraction));
  // Changes the pose but not the velocity, so the body still presses into the obstacle when the
  // next step resolves the contact.
  body.object->proceedToTransform(stopped);
  _scene.UpdateBounds(*body.object);
}

}  // namespace engine::physicsimpl
