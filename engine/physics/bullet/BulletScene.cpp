/*
 * Builds and owns the Bullet world, and wraps adding, removing, moving and stepping of its
 * objects. Objects enter with every group bit set, which leaves the choice of pairs to the filter
 * installed in the constructor. Bounds of objects moved between steps are refreshed only on
 * request.
 */
#include "engine/physics/bullet/BulletScene.h"

namespace engine::physicsimpl {
namespace {
// Pairs are chosen by PairFilter alone.
constexpr int kAllGroups = -1;
}  // namespace

// Members are built in the order the header declares them, which lets each take pointers to the
// ones before it. Moving the world ahead of its dispatcher, broadphase or solver would hand it
// null pointers.
BulletScene::BulletScene()
    : _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>(&_pairs)),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get())) {
  PairFilter::InstallChildShapeFilter();
  _world->setGravity(btVector3(0, kGravity, 0));
  // Push bodies out of what they were teleported into quickly, and without leaving them a velocity.
  btContactSolverInfo& solver = _world->getSolverInfo();
  solver.m_erp2 = kPushOutPerStep;
  solver.m_splitImpulsePenetrationThreshold = kPositionOnlyDepth;
  // Once set, this callback replaces Bullet's own test of groups and masks.
  _world->getPairCache()->setOverlapFilterCallback(&_filter);
  _world->getDispatchInfo().m_deterministicOverlappingPairs = true;
  // Static colliders keep their bounds until we move them.
  _world->setForceUpdateAllAabbs(false);
}

// Members go in reverse order, so the world is destroyed while the parts it points to still exist.
BulletScene::~BulletScene() = default;

void BulletScene::Add(btCollisionObject& object) {
  _world->addCollisionObject(&object, kAllGroups, kAllGroups);
}

void BulletScene::Remove(btCollisionObject& object) {
  _world->removeCollisionObject(&object);
}

void BulletScene::Add(btRigidBody& body) {
  // Bullet also gives a dynamic body the world's gravity here, unless its flags disable that.
  _world->addRigidBody(&body, kAllGroups, kAllGroups);
}

void BulletScene::Remove(btRigidBody& body) {
  _world->removeRigidBody(&body);
}

void BulletScene::UpdateBounds(btCollisionObject& object) {
  _world->updateSingleAabb(&object);
}

void BulletScene::Step(float seconds) {
  // With zero substeps allowed, Bullet advances once by exactly the given time, keeping no
  // remainder and interpolating no poses. 0.02 is thus one step of 0.02, not a share of Bullet's
  // default fixed step.
  _world->stepSimulation(seconds, 0, seconds);
}

}  // namespace engine::physicsimpl
