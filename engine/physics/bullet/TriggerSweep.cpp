/*
 * Sweeps fast-moving triggers from their pose at the last step to their present one and appends
 * the colliders met on the way. Run goes through the records, MovedFar decides whether a sweep is
 * needed, and Sweep hands Bullet a callback that collects hits. The state between steps lives in
 * each record's stepPose and hasStepPose.
 */
#include "engine/physics/bullet/TriggerSweep.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/bullet/BulletScene.h"
#include "engine/physics/bullet/ColliderRecord.h"
#include "engine/physics/bullet/Owners.h"
#include "engine/physics/bullet/ShapeBuilder.h"

namespace engine::physicsimpl {
namespace {

// Every collider the swept trigger meets on the way, not only the nearest.
class CrossedCallback : public btCollisionWorld::ConvexResultCallback {
 public:
  CrossedCallback(ColliderRecord& trigger, const PairFilter& filter, std::vector<CrossedPair>& crossed)
      : _trigger(trigger), _filter(filter), _crossed(crossed) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    btBroadphaseProxy* own = _trigger.object->getBroadphaseHandle();
    // The trigger's own proxy is skipped, as a sweep begins where its object may still overlap it.
    return proxy != own && _filter.needBroadphaseCollision(proxy, own);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
    // For a compound, Bullet reports the child's index as the triangle index; a plain shape brings
    // no shape info, hence -1.
    int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRecord* other = ColliderAt(result.m_hitCollisionObject, child);
    // Layers are checked again for the child that was hit, because a compound's layer bits are a
    // union over its solids.
    if (other && other != &_trigger && LayerCollisionMatrix::Meets(_trigger.layer, other->layer)) {
      _crossed.emplace_back(&_trigger, other);
    }
    return 1;  // the reach stays whole, so colliders beyond this one are reported too
  }

 private:
  ColliderRecord& _trigger;
  const PairFilter& _filter;
  std::vector<CrossedPair>& _crossed;
};

}  // namespace

void TriggerSweep::Run(const std::vector<std::unique_ptr<ColliderRecord>>& colliders,
                       std::vector<CrossedPair>& crossed) {
  for (const auto& owned : colliders) {
    ColliderRecord& record = *owned;
    // The convex test also guards the casts to btConvexShape in MovedFar and Sweep.
    if (!record.trigger || !record.object || !record.shape || !record.shape->isConvex()) continue;
    const btTransform& now = record.object->getWorldTransform();
    if (record.hasStepPose && MovedFar(record, now)) Sweep(record, now, crossed);
    // Stored even without a sweep, so the next one starts here. A newly made object has no step
    // pose and only records it the first time.
    record.stepPose = now;
    record.hasStepPose = true;
  }
}

// Moves up to half its width along the way cannot skip anything a step's overlap test would find.
bool TriggerSweep::MovedFar(const ColliderRecord& trigger, const btTransform& now) const {
  btVector3 motion = now.getOrigin() - trigger.stepPose.getOrigin();
  btScalar distance = motion.length();
  if (distance == 0) return false;
  // Width wants a unit direction in the shape's own frame; the transposed basis is the inverse
  // rotation. A sphere of radius 0.5 has width 1, so a move of 0.4 is not swept and one of 0.6 is.
  btVector3 along = trigger.stepPose.getBasis().transpose() * (motion / distance);
  return distance > 0.5f * ShapeBuilder::Width(static_cast<const btConvexShape&>(*trigger.shape), along);
}

void TriggerSweep::Sweep(ColliderRecord& trigger, const btTransform& now, std::vector<CrossedPair>& crossed) {
  CrossedCallback callback(trigger, _scene.Filter(), crossed);
  _scene.World().convexSweepTest(static_cast<const btConvexShape*>(trigger.shape.get()), trigger.stepPose,
                                 now, callback);
}

}  // namespace engine::physicsimpl
