/*
 * Covers the life of a physics world: how it gets attached to a simulated world, that adding a
 * component is enough to start it, and that it goes away cleanly with objects still in it. Each
 * test makes its own SimulatedWorld, so none depends on another.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/testkit/core/SimulatedWorld.h"

using engine::GameObject;
using engine::PhysicsWorld;

namespace {

TEST(PhysicsWorldTest, AttachIsOnePerWorld) {
  testkit::SimulatedWorld first;
  PhysicsWorld& physics = PhysicsWorld::Attach(first.World());
  EXPECT_EQ(&PhysicsWorld::Attach(first.World()), &physics);
  testkit::SimulatedWorld second;
  EXPECT_NE(&PhysicsWorld::Attach(second.World()), &physics);
}

TEST(PhysicsWorldTest, PhysicsComponentsTurnPhysicsOn) {
  testkit::SimulatedWorld sim;
  GameObject* crate = GameObject::Create("crate");
  crate->GetTransform().SetPosition({0, 10, 0});
  // Nothing here calls Attach, so the fall proves that adding the body switched physics on.
  crate->AddComponent<engine::Rigidbody>();
  sim.Step(10);
  EXPECT_LT(crate->GetTransform().Position().y, 10);
}

TEST(PhysicsWorldTest, NoReceivingColliderOutsideContactCallbacks) {
  testkit::SimulatedWorld sim;
  EXPECT_EQ(engine::Physics::ReceivingCollider(), nullptr);
}

TEST(PhysicsWorldTest, WorldTearsDownWithBodiesAndCollidersAlive) {
  auto sim = std::make_unique<testkit::SimulatedWorld>();
  GameObject* tank = GameObject::Create("tank");
  tank->AddComponent<engine::BoxCollider>();
  tank->AddComponent<engine::Rigidbody>();
  GameObject* part = GameObject::Create("part");
  part->GetTransform().SetParent(&tank->GetTransform());
  part->AddComponent<engine::BoxCollider>()->SetTrigger(true);
  GameObject* idle = GameObject::Create("idle");
  // Switched off before the collider is added, so teardown also meets a collider on an inactive
  // object.
  idle->SetActive(false);
  idle->AddComponent<engine::BoxCollider>();
  sim->Step(5);
  sim.reset();  // sanitizers watch the teardown
}

}  // namespace
