/*
 * Runs physics steps for one world and answers rays between them. A step carries transform changes
 * into Bullet, sweeps triggers, simulates, pulls fast bodies back to what they would have passed
 * through, and only then writes poses out and dispatches contacts. Pairs found by the two sweeps
 * gather in one list, which the tracker takes together with Bullet's own contacts. Components
 * register into the record store that the steps work on.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/ContactRouter.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BodySweep.h"
#include "engine/physics/bullet/BulletScene.h"
#include "engine/physics/bullet/ContactTracker.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/NearestRayHit.h"
#include "engine/physics/bullet/PoseSync.h"
#include "engine/physics/bullet/RecordStore.h"
#include "engine/physics/bullet/TriggerSweep.h"

namespace engine {
namespace {
bool IsFinite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

// Declaration order matters: the store is built on the scene and the sync on the store, and
// destruction runs in reverse, so the scene outlives both.
struct PhysicsWorld::Impl {
  Impl(PhysicsWorld& owner, const World& world) : store(owner, scene), sync(store, world) {}

  physicsimpl::BulletScene scene;
  physicsimpl::RecordStore store;
  physicsimpl::PoseSync sync;
  physicsimpl::TriggerSweep triggerSweep{scene};
  physicsimpl::BodySweep bodySweep{scene};
  std::vector<physicsimpl::CrossedPair> crossed;  // this step's, kept for its room
  physicsimpl::NearestRayHit::Stack rayStack;
  physicsimpl::ContactTracker tracker;
  ContactRouter router;
};

PhysicsWorld& PhysicsWorld::Attach(World& world) {
  return world.Service<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld(World& world) : _world(world), _impl(std::make_unique<Impl>(*this, world)) {
  _world.SetPhysics(this);
}

PhysicsWorld::~PhysicsWorld() {
  _world.SetPhysics(nullptr);
}

void PhysicsWorld::Simulate(float step) {
  Impl& impl = *_impl;
  impl.sync.BeforeStep();
  impl.crossed.clear();
  // Swept against the poses this step's overlap tests use.
  impl.triggerSweep.Run(impl.store.Colliders(), impl.crossed);
  // Start poses are saved after the sync has applied teleports, so a teleport is not swept as if
  // it were motion.
  impl.bodySweep.BeforeStep(impl.store.Bodies());
  impl.scene.Step(step);
  // Must come before the sync's AfterStep, or transforms would receive poses beyond the point
  // where a body was stopped.
  impl.bodySweep.AfterStep(impl.store.Bodies(), impl.crossed);
  impl.sync.AfterStep();
  impl.router.Dispatch(impl.tracker.Update(impl.scene.Dispatcher(), impl.crossed));
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, uint32_t layerMask) {
  Vector3 unit = direction.Normalized();
  // Written as !(maxDistance > 0) so that NaN is refused along with zero and negative lengths.
  if (unit == Vector3::Zero() || !IsFinite(origin) || !IsFinite(unit) || !(maxDistance > 0))
    return std::nullopt;
  // Turns the default infinite length into a finite end point, which the ray needs.
  float length = std::min(maxDistance, kMaxRayDistance);
  _impl->sync.BeforeQuery();
  btVector3 from = physicsimpl::ToBullet(origin);
  btVector3 to = physicsimpl::ToBullet(origin + unit * length);
  physicsimpl::NearestRayHit nearest(from, to, layerMask, _impl->rayStack);
  nearest.Walk(_impl->scene.Broadphase());
  if (!nearest.Collider()) return std::nullopt;
  float fraction = nearest.Fraction();
  // The fraction is a share of the cut length: a hit at 0.25 on a ray of length 40 lies 10 units
  // from the origin.
  return RaycastHit{&nearest.Collider()->collider, physicsimpl::FromBullet(from.lerp(to, fraction)),
                    physicsimpl::FromBullet(nearest.Normal()), fraction * length};
}

Collider* PhysicsWorld::ReceivingCollider() const {
  return _impl->router.Receiving();
}

void PhysicsWorld::Register(Collider& collider) {
  // A collider that already has a record is left alone, so registering twice is harmless.
  if (!collider.Record()) _impl->store.Register(collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
  if (!collider.Record()) return;
  _impl->tracker.Forget(collider.InstanceId());
  _impl->store.Unregister(collider);
}

void PhysicsWorld::Rebuild(Collider& collider) {
  _impl->store.Rebuild(collider);
}

Rigidbody* PhysicsWorld::AttachedRigidbody(const Collider& collider) const {
  physicsimpl::ColliderRecord* record = collider.Record();
  // Null both for a collider without a record and for one that no rigid body moves.
  return record && record->body ? &record->body->rigidbody : nullptr;
}

void PhysicsWorld::Register(Rigidbody& body) {
  if (!body.Record()) _impl->store.Register(body);
}

void PhysicsWorld::Unregister(Rigidbody& body) {
  _impl->store.Unregister(body);
}

void PhysicsWorld::Rebuild(Rigidbody& body) {
  _impl->store.Rebuild(body);
}

}  // namespace engine
