#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/physics/bullet/OrderedPairCache.h"
#include "engine/physics/bullet/PairFilter.h"

namespace engine::physicsimpl {

// One Bullet dynamics world with our pair filter, gravity (0, -9.81, 0) and deterministic pair order.
// A fresh one per physics world: a reused Bullet world does not repeat its results.
class BulletScene {
 public:
  static constexpr float kGravity = -9.81f;
  static constexpr float kPushOutPerStep = 0.8f;  // share of an overlap one step removes
  static constexpr float kPositionOnlyDepth =
      -0.001f;  // world units: deeper overlaps are removed without velocity

  BulletScene();
  ~BulletScene();
  BulletScene(const BulletScene&) = delete;
  BulletScene& operator=(const BulletScene&) = delete;

  // Removing an object drops its pairs, their contact manifolds and its broadphase entry at once.
  void Add(btCollisionObject& object);
  void Remove(btCollisionObject& object);
  void Add(btRigidBody& body);
  void Remove(btRigidBody& body);
  // After moving an object between steps, so ray tests and pair search see it there.
  void UpdateBounds(btCollisionObject& object);

  void Step(float seconds);

  btDiscreteDynamicsWorld& World() { return *_world; }
  btDispatcher& Dispatcher() { return *_dispatcher; }
  const PairFilter& Filter() const { return _filter; }
  const btDbvtBroadphase& Broadphase() const { return *_broadphase; }

 private:
  PairFilter _filter;
  OrderedPairCache _pairs;  // outlives the broadphase that uses it
  std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  std::unique_ptr<btDbvtBroadphase> _broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
  std::unique_ptr<btDiscreteDynamicsWorld> _world;
};

}  // namespace engine::physicsimpl
