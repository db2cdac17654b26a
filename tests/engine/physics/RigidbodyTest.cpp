/*
 * Tests how rigid bodies move and what they report: falling, resting, being pushed out of walls,
 * following their transform when kinematic, and gaining or losing colliders. The usual path is to
 * build objects with the fixture, change a body or transform, run Steps, and then read poses,
 * velocities or the trace. Expected values follow from the 0.02 s step, so 50 steps are one
 * second. The last test builds its own worlds instead, to compare two complete runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsFixture.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Vector3;
using physicstest::Body;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class RigidbodyTest : public physicstest::PhysicsFixture {
 protected:
  // A wide floor whose top face is at height 0.
  GameObject* Floor() {
    // One unit thick and centred at -0.5, so a unit box resting on it has its centre at y = 0.5.
    return Box("floor", {0, -0.5f, 0}, Body::None, false, engine::Layers::Ground, {40, 1, 40});
  }
  Rigidbody* BodyOf(GameObject* object) { return object->GetComponent<Rigidbody>(); }
};

TEST_F(RigidbodyTest, FallsUnderGravityOntoTheGround) {
  Floor();
  GameObject* crate = Box("crate", {0, 3, 0}, Body::Dynamic);
  Steps(1);
  EXPECT_NEAR(BodyOf(crate)->Velocity().y, -9.81f * 0.02f, 1e-4f);
  EXPECT_LT(crate->GetTransform().Position().y, 3);

  Steps(100);
  EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(BodyOf(crate)->Velocity().y, 0, 0.05f);
  // One landing gives one Enter. A crate that bounced clear or lost contact while resting would
  // log more.
  EXPECT_EQ(std::count(trace.lines.begin(), trace.lines.end(), "crate.CollisionEnter(floor)"), 1);
  EXPECT_THAT(Lines(), Contains("floor.CollisionEnter(crate)"));
  // Drops the history of the fall, so the comparison below sees the callbacks of a single step.
  trace.Clear();
  Steps(1);
  EXPECT_THAT(Lines(), ElementsAre("floor.CollisionStay(crate)", "crate.CollisionStay(floor)"));
}

TEST_F(RigidbodyTest, CollisionTellsTheOtherSideAndPointsAwayFromIt) {
  GameObject* floor = Floor();
  GameObject* crate = Box("crate", {0, 0.5f, 0}, Body::Dynamic);
  Steps(1);
  const engine::Collision& hit = LogOf(crate)->lastCollision;
  EXPECT_EQ(hit.collider, floor->GetComponent<engine::BoxCollider>());
  // The floor has no body, so the crate is told of none, while the floor's own record below names
  // the crate's body.
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.thisCollider, crate->GetComponent<engine::BoxCollider>());
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_TRUE(Vector3::Approximately(hit.contacts[0].normal, Vector3::Up(), 1e-3f));
  EXPECT_NEAR(hit.contacts[0].point.y, 0, 0.02f);
  const engine::Collision& seen = LogOf(floor)->lastCollision;
  EXPECT_EQ(seen.rigidbody, BodyOf(crate));
  ASSERT_FALSE(seen.contacts.empty());
  EXPECT_TRUE(Vector3::Approximately(seen.contacts[0].normal, Vector3::Down(), 1e-3f));
}

TEST_F(RigidbodyTest, TeleportIntoAWallIsPushedOutByTheNextSteps) {
  // The tank motor sets the body's position every frame and zeroes its velocity.
  Box("wall", {2, 0.5f, 0}, Body::None, false, 0, {1, 3, 6});
  GameObject* tank = Box("tank", {0, 0.5f, 0}, Body::Dynamic);
  BodyOf(tank)->SetUseGravity(false);
  // With rotation and height frozen, the solver can push the tank out along the ground alone.
  BodyOf(tank)->SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
  Steps(1);
  tank->GetTransform().SetPosition({1.2f, 0.5f, 0});  // 0.2 deep in the wall, whose face is at x = 1.5
  BodyOf(tank)->SetVelocity(Vector3::Zero());
  Steps(3);
  // The tank is half a unit from centre to side, so it just touches the face at 1.5 when its
  // centre is at x = 1.0.
  EXPECT_NEAR(tank->GetTransform().Position().x, 1.0f, 0.005f);
  EXPECT_NEAR(tank->GetTransform().Position().y, 0.5f, 1e-5f);
  EXPECT_TRUE(Quaternion::Approximately(tank->GetTransform().Rotation(), Quaternion::Identity()));
  EXPECT_THAT(Lines(), Contains("tank.CollisionEnter(wall)"));
}

TEST_F(RigidbodyTest, DrivingIntoAWallEveryFrameNeverGoesThrough) {
  Box("wall", {2, 0.5f, 0}, Body::None, false, 0, {1, 3, 6});
  GameObject* tank = Box("tank", {0, 0.5f, 0}, Body::Dynamic);
  Rigidbody* body = BodyOf(tank);
  body->SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
  float deepest = 0;
  // Unblocked, 120 frames at 0.1 each would carry the tank 12 units, far past the wall.
  for (int frame = 0; frame < 120; ++frame) {
    // The motor: position += direction * speed * frame time, then no velocity.
    body->SetPosition(body->Position() + Vector3(1, 0, 0) * (6.0f / 60));
    body->SetVelocity(Vector3::Zero());
    body->SetAngularVelocity(Vector3::Zero());
    sim.Step();
    // Touching the wall means x = 1.0, so anything above that is the depth of the overlap. The
    // worst frame is kept, since the final pose alone would hide a deep dip along the way.
    deepest = std::max(deepest, tank->GetTransform().Position().x - 1.0f);
  }
  EXPECT_LT(tank->GetTransform().Position().x, 1.05f);
  EXPECT_LT(deepest, 0.15f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformIntoATrigger) {
  Box("zone", {3, 0, 0}, Body::None, true);
  GameObject* lamp = Box("lamp", {0, 0, 0}, Body::Kinematic);
  Steps(2);
  EXPECT_EQ(lamp->GetTransform().Position(), Vector3(0, 0, 0));  // no gravity on a kinematic body
  lamp->GetTransform().SetPosition({2.8f, 0, 0});
  // Moving the transform reports nothing by itself; the contact is found by the step that follows.
  EXPECT_THAT(Lines(), IsEmpty());
  Steps(1);
  EXPECT_THAT(Lines(), ElementsAre("zone.TriggerEnter(lamp)", "lamp.TriggerEnter(zone)"));
}

TEST_F(RigidbodyTest, KinematicBodyPushesDynamicOnesAndIsNotPushed) {
  GameObject* crate = Box("crate", {0, 0.5f, 0}, Body::Dynamic);
  BodyOf(crate)->SetUseGravity(false);
  GameObject* door = Box("door", {-3, 0.5f, 0}, Body::Kinematic);
  Steps(1);
  // This puts the door's side at x = -0.3 and the crate's at -0.5, an overlap of 0.2. The door
  // must hold its place exactly, so the crate has to make up the distance by moving to about 0.2.
  door->GetTransform().SetPosition({-0.8f, 0.5f, 0});
  Steps(5);
  EXPECT_EQ(door->GetTransform().Position(), Vector3(-0.8f, 0.5f, 0));
  EXPECT_GT(crate->GetTransform().Position().x, 0.15f);
}

TEST_F(RigidbodyTest, TriggersPushNothing) {
  Box("bush", {0, 0, 0}, Body::None, true, 0, {4, 4, 4});
  GameObject* pickup = Ball("pickup", {0, 3, 0}, 0.2f, Body::Dynamic);
  Steps(70);  // 1.4 s of free fall: through the bush and out below it
  // The speed must be that of an unhindered fall, 9.81 * 1.4 or about 13.7, so any slowing by the
  // trigger would show.
  EXPECT_NEAR(BodyOf(pickup)->Velocity().y, -9.81f * 1.4f, 1e-3f);
  EXPECT_THAT(Lines(), Contains("bush.TriggerEnter(pickup)"));
  EXPECT_THAT(Lines(), Contains("bush.TriggerExit(pickup)"));
}

TEST_F(RigidbodyTest, KnockedOverLampFallsOnceItIsNoLongerKinematic) {
  Floor();
  GameObject* lamp = Box("lamp", {0, 2, 0}, Body::Kinematic);
  Steps(3);
  EXPECT_EQ(lamp->GetTransform().Position().y, 2);
  BodyOf(lamp)->SetKinematic(false);
  Steps(10);
  EXPECT_LT(lamp->GetTransform().Position().y, 2);
  // Turning kinematic in mid-air has to stop the fall at once, without keeping the speed gathered
  // so far.
  BodyOf(lamp)->SetKinematic(true);
  float stopped = lamp->GetTransform().Position().y;
  Steps(3);
  EXPECT_EQ(lamp->GetTransform().Position().y, stopped);
}

TEST_F(RigidbodyTest, VelocityMovesABodyWithoutGravity) {
  // A thrown pick-up, with gravity off to measure the flight.
  GameObject* pickup = Ball("pickup", {0, 5, 0}, 0.2f, Body::Dynamic);
  BodyOf(pickup)->SetUseGravity(false);
  BodyOf(pickup)->SetVelocity({3, 0, -1});
  Steps(50);
  // 50 steps of 0.02 s make one second, so the distance covered equals the velocity.
  EXPECT_TRUE(Vector3::Approximately(pickup->GetTransform().Position(), {3, 5, -1}, 1e-3f));
  EXPECT_TRUE(Vector3::Approximately(BodyOf(pickup)->Velocity(), {3, 0, -1}, 1e-4f));
}

TEST_F(RigidbodyTest, VelocitySetBeforeTheBodyTakesPartIsKept) {
  GameObject* pickup = GameObject::Create("pickup");
  // The body is added while its object is inactive, so the velocity is given before it joins the
  // simulation and must be carried over. At 4 units per second, 25 steps then rise 2.
  pickup->SetActive(false);
  auto* body = pickup->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity({0, 4, 0});
  pickup->SetActive(true);
  Steps(25);
  EXPECT_NEAR(pickup->GetTransform().Position().y, 2, 1e-3f);
}

TEST_F(RigidbodyTest, FrozenAxesDoNotMove) {
  GameObject* tank = Box("tank", {0, 1, 0}, Body::Dynamic);
  BodyOf(tank)->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  BodyOf(tank)->SetVelocity({1, 5, 0});
  BodyOf(tank)->SetAngularVelocity({0, 2, 0});
  // The frozen part of the velocity is dropped as it is set, before any step: {1, 5, 0} reads back
  // as {1, 0, 0}.
  EXPECT_EQ(BodyOf(tank)->Velocity(), Vector3(1, 0, 0));
  Steps(20);
  EXPECT_EQ(tank->GetTransform().Position().y, 1);
  // 20 steps of 0.02 s at speed 1 cover 0.4.
  EXPECT_NEAR(tank->GetTransform().Position().x, 0.4f, 1e-3f);
  EXPECT_TRUE(Quaternion::Approximately(tank->GetTransform().Rotation(), Quaternion::Identity()));
}

TEST_F(RigidbodyTest, RejectsAMassThatIsNotPositive) {
  engine::LogCapture logs;
  GameObject* crate = Box("crate", {0, 0, 0}, Body::Dynamic);
  BodyOf(crate)->SetMass(0);
  // NAN makes every ordered comparison false, so a plain test for mass <= 0 would let it through.
  BodyOf(crate)->SetMass(NAN);
  EXPECT_EQ(BodyOf(crate)->Mass(), 1);
  EXPECT_EQ(logs.Count("must be above 0"), 2);
}

TEST_F(RigidbodyTest, ChildCollidersMoveWithTheirBody) {
  Floor();
  GameObject* tank = GameObject::Create("tank");
  tank->GetTransform().SetPosition({0, 3, 0});
  tank->AddComponent<Rigidbody>();
  // The tank has a log but no collider of its own, so its line below shows that a child's contact
  // also reaches the object holding the body.
  tank->AddComponent<physicstest::ContactLog>(trace, "tank");
  ChildBox(tank, "hull", {0, 0, 0});
  // Half its size is 0.25, so its underside is at 0.5, right on top of the hull. With the tank at
  // rest at 0.5, its centre ends at 0.5 + 0.75 = 1.25.
  GameObject* turret = ChildBox(tank, "turret", {0, 0.75f, 0}, false, 0, {0.5f, 0.5f, 0.5f});
  Steps(120);
  // The hull rests on the floor, the turret rides on top of it.
  EXPECT_NEAR(tank->GetTransform().Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(turret->GetTransform().Position().y, 1.25f, 0.02f);
  EXPECT_THAT(Lines(), Contains("hull.CollisionEnter(floor)"));
  EXPECT_THAT(Lines(), Contains("tank.CollisionEnter(floor)"));
}

TEST_F(RigidbodyTest, RemovingTheBodyLeavesItsCollidersStatic) {
  Floor();
  GameObject* crate = Box("crate", {0, 3, 0}, Body::Dynamic);
  auto* box = crate->GetComponent<engine::BoxCollider>();
  EXPECT_EQ(box->AttachedRigidbody(), BodyOf(crate));
  engine::Destroy(BodyOf(crate));
  // 0.4 s is long enough for a crate still simulated to fall visibly, so the unchanged height
  // shows that the body is gone.
  Steps(20);
  EXPECT_EQ(box->AttachedRigidbody(), nullptr);
  EXPECT_EQ(crate->GetTransform().Position().y, 3);
  // A static collider still stops rays.
  auto hit = engine::Physics::Raycast({0, 10, 0}, Vector3::Down());
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, box);
}

TEST_F(RigidbodyTest, ReparentedColliderMovesToTheNewBody) {
  GameObject* first = Box("first", {0, 0, 0}, Body::Kinematic);
  GameObject* second = Box("second", {5, 0, 0}, Body::Kinematic);
  GameObject* part = ChildBox(first, "part", {0, 0, 2});
  auto* box = part->GetComponent<engine::BoxCollider>();
  EXPECT_EQ(box->AttachedRigidbody(), BodyOf(first));
  part->GetTransform().SetParent(&second->GetTransform());
  // The new owner is checked after a step, not straight after the change of parent.
  Steps(1);
  EXPECT_EQ(box->AttachedRigidbody(), BodyOf(second));
}

// Same scene, fresh worlds: the same poses bit for bit.
uint64_t RunPileAndHash() {
  testkit::SimulatedWorld sim;
  engine::PhysicsWorld::Attach(sim.World());
  GameObject* floor = GameObject::Create("floor");
  floor->GetTransform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
  std::vector<GameObject*> crates;
  for (int i = 0; i < 12; ++i) {
    GameObject* crate = GameObject::Create("crate");
    // The crates start 1.1 apart in height with small sideways offsets and growing tilts, so they
    // tumble against each other and give many contacts whose order could affect the result.
    crate->GetTransform().SetPosition({0.3f * (i % 3), 1.0f + 1.1f * i, 0.2f * (i % 2)});
    crate->GetTransform().SetEulerAngles({0, 17.0f * i, 5.0f * i});
    crate->AddComponent<engine::BoxCollider>();
    crate->AddComponent<Rigidbody>();
    crates.push_back(crate);
  }
  sim.Step(180);
  uint64_t hash = 1469598103934665603ull;
  for (GameObject* crate : crates) {
    Vector3 p = crate->GetTransform().Position();
    Quaternion q = crate->GetTransform().Rotation();
    float values[] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
    for (float value : values) {
      uint32_t bits;
      // Copies the raw bits without converting the value, so a difference in the last bit, or
      // between 0 and -0, changes the hash.
      std::memcpy(&bits, &value, sizeof bits);
      // Multiplying after each XOR makes the result depend on the order of the values as well as
      // on the values themselves.
      hash = (hash ^ bits) * 1099511628211ull;
    }
  }
  return hash;
}

TEST(RigidbodyDeterminismTest, FreshWorldsRepeatTheSamePoses) {
  // Each call builds and destroys its own world, so state leaking from the first run into the
  // second would show as a different hash.
  EXPECT_EQ(RunPileAndHash(), RunPileAndHash());
}

}  // namespace
