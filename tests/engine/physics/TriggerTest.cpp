/*
 * Checks trigger contacts by placing colliders in a simulated world, advancing physics steps and
 * comparing the logged callbacks, order included, with an expected list. Objects come from the
 * fixture's Box, Ball and ChildBox helpers, and each callback adds a line to one trace that all of
 * them share. That trace keeps growing until it is cleared, so a test with several phases either
 * clears it in between or expects the earlier lines again. Contacts are worked out by physics
 * steps, so a change to a collider or transform shows in the log only after a later step.
 * LeaveTest runs one scenario over several ways of taking a collider out of physics.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

using engine::GameObject;
using engine::Vector3;
using physicstest::Body;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class TriggerTest : public physicstest::PhysicsFixture {};

TEST_F(TriggerTest, EnterStayExitAcrossSteps) {
  Box("zone", {0, 0, 0}, Body::None, true, 0, {2, 2, 2});
  // The zone reaches x = 1, so a mover at x = 5 starts well clear of it.
  GameObject* mover = Box("mover", {5, 0, 0}, Body::Kinematic);
  Steps(1);
  EXPECT_THAT(Lines(), IsEmpty());

  mover->GetTransform().SetPosition({0.5f, 0, 0});
  Steps(1);
  EXPECT_THAT(Lines(), ElementsAre("zone.TriggerEnter(mover)", "mover.TriggerEnter(zone)"));
  trace.Clear();
  // Two steps give two stay pairs. The step that reported the enter gave no stay, so the two never
  // share a step.
  Steps(2);
  EXPECT_THAT(Lines(), ElementsAre("zone.TriggerStay(mover)", "mover.TriggerStay(zone)",
                                   "zone.TriggerStay(mover)", "mover.TriggerStay(zone)"));
  trace.Clear();

  mover->GetTransform().SetPosition({5, 0, 0});
  Steps(1);
  EXPECT_THAT(Lines(), ElementsAre("zone.TriggerExit(mover)", "mover.TriggerExit(zone)"));
  trace.Clear();
  // The exit is reported once; later steps apart stay silent.
  Steps(2);
  EXPECT_THAT(Lines(), IsEmpty());
}

TEST_F(TriggerTest, NoStepNoEvents) {
  // The first frame of 1/60 s holds no physics step, so nothing is reported yet.
  Box("zone", {0, 0, 0}, Body::None, true);
  // The two boxes share a centre from the start, so an empty log can only mean that no step has
  // run yet.
  Box("mover", {0, 0, 0}, Body::Kinematic);
  sim.Step();
  EXPECT_THAT(Lines(), IsEmpty());
  // The second frame brings the total to 2/60 s, about 0.033 s, which is enough for the first
  // step.
  sim.Step();
  EXPECT_THAT(Lines(), ElementsAre("zone.TriggerEnter(mover)", "mover.TriggerEnter(zone)"));
}

// Covers a trigger against a solid and a trigger against a trigger. Nothing here has a body, so
// neither kind of pair reports.
TEST_F(TriggerTest, ContactsNeedARigidBodyOnOneSide) {
  Box("zone", {0, 0, 0}, Body::None, true);
  Box("wall", {0.3f, 0, 0});
  Box("otherZone", {-0.3f, 0, 0}, Body::None, true);
  Steps(3);
  EXPECT_THAT(Lines(), IsEmpty());
}

TEST_F(TriggerTest, BoundingBoxOverlapIsNotAContact) {
  // The ball sits 6 mm off the cube's corner: bounding boxes overlap, and the narrow phase keeps a
  // close point, but the shapes do not overlap.
  Box("zone", {0, 0, 0}, Body::None, true, 0, {2, 2, 2});
  // The cube's corner is at (1, 1, 1), so the centre is 0.35 away on each axis, or 0.35 * sqrt(3)
  // = 0.606 in all, just over the 0.6 radius. On a single axis the ball reaches down to 0.75,
  // which is why the bounding boxes overlap.
  Ball("ball", {1.35f, 1.35f, 1.35f}, 0.6f, Body::Kinematic);
  Steps(2);
  EXPECT_THAT(Lines(), IsEmpty());
}

TEST_F(TriggerTest, TriggerToTriggerReportsWithABody) {
  Box("zone", {0, 0, 0}, Body::None, true);
  // Only the probe has a body, yet both sides are told.
  Box("probe", {0.5f, 0, 0}, Body::Kinematic, true);
  Steps(1);
  EXPECT_THAT(Lines(), ElementsAre("zone.TriggerEnter(probe)", "probe.TriggerEnter(zone)"));
}

TEST_F(TriggerTest, ChildColliderReportsToItsObjectAndItsBodysObject) {
  GameObject* tank = GameObject::Create("tank");
  tank->GetTransform().SetPosition({10, 0, 0});
  tank->AddComponent<engine::Rigidbody>()->SetKinematic(true);
  tank->AddComponent<physicstest::ContactLog>(trace, "tank");
  GameObject* head = ChildBox(tank, "head", {0, 0, 2}, true);
  Box("crate", {10, 0, 2.5f});
  Steps(1);
  // The order is the collider's own object, then the object holding its body, then the other side.
  // The crate hears once, about the head, although two objects on the tank's side were told.
  EXPECT_THAT(Lines(), ElementsAre("head.TriggerEnter(crate)", "tank.TriggerEnter(crate)",
                                   "crate.TriggerEnter(head)"));
  EXPECT_EQ(head->GetComponent<engine::BoxCollider>()->AttachedRigidbody(),
            tank->GetComponent<engine::Rigidbody>());
  // A handler on the body's object can tell which child collider was touched, because the
  // receiving collider is the head's and not one of the tank's own.
  EXPECT_EQ(LogOf(tank)->lastReceiving, head->GetComponent<engine::BoxCollider>());
  EXPECT_EQ(LogOf(head)->lastReceiving, head->GetComponent<engine::BoxCollider>());
}

TEST_F(TriggerTest, CollidersOfOneBodyNeverTouch) {
  GameObject* tank = Box("tank", {0, 0, 0}, Body::Kinematic);
  // The fan overlaps both the tank's box and the turret. It stays silent because all three
  // colliders attach to the tank's one body.
  ChildBox(tank, "fan", {0, 0, 0.5f}, true, 0, {2, 2, 2});
  ChildBox(tank, "turret", {0, 0.5f, 0});
  Steps(3);
  EXPECT_THAT(Lines(), IsEmpty());
}

TEST_F(TriggerTest, ChildOfAChildBodyBelongsToTheNearestBody) {
  // A mine stuck on a tank keeps its own body: it touches the tank's colliders.
  GameObject* tank = Box("tank", {0, 0, 0}, Body::Kinematic);
  GameObject* mine = GameObject::Create("mine");
  mine->GetTransform().SetParent(&tank->GetTransform(), false);
  // This body is what separates the fuse from the tank. Without it the fuse would attach to the
  // tank's body, and colliders of one body do not touch.
  mine->AddComponent<engine::Rigidbody>()->SetKinematic(true);
  GameObject* fuse = ChildBox(mine, "fuse", {0, 0, 0.6f}, true, 0, {0.5f, 0.5f, 0.5f});
  Steps(1);
  EXPECT_EQ(fuse->GetComponent<engine::BoxCollider>()->AttachedRigidbody(),
            mine->GetComponent<engine::Rigidbody>());
  // The mine gets no ContactLog here, so its own callback leaves no line between these two.
  EXPECT_THAT(Lines(), ElementsAre("tank.TriggerEnter(fuse)", "fuse.TriggerEnter(tank)"));
}

TEST_F(TriggerTest, TriggerEnabledInsideAnOverlapEntersAtTheNextStep) {
  GameObject* zone = Box("zone", {0, 0, 0}, Body::None, true);
  zone->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  Box("mover", {0.2f, 0, 0}, Body::Kinematic);
  Steps(2);
  EXPECT_THAT(Lines(), IsEmpty());

  zone->GetComponent<engine::BoxCollider>()->SetEnabled(true);
  // Enabling the collider reports nothing by itself; the overlap is found by the next step.
  EXPECT_THAT(Lines(), IsEmpty());
  Steps(1);
  EXPECT_THAT(Lines(), ElementsAre("zone.TriggerEnter(mover)", "mover.TriggerEnter(zone)"));
}

TEST_F(TriggerTest, DisabledComponentsStillReceive) {
  GameObject* zone = Box("zone", {0, 0, 0}, Body::None, true);
  // This disables the logging component, not the collider, so the contact still happens and the
  // disabled component is still called.
  LogOf(zone)->SetEnabled(false);
  Box("mover", {0.2f, 0, 0}, Body::Kinematic);
  Steps(1);
  EXPECT_THAT(Lines(), ElementsAre("zone.TriggerEnter(mover)", "mover.TriggerEnter(zone)"));
}

// A collider that leaves physics (disabled, deactivated or destroyed) ends its contacts without exit events;
// coming back while still overlapping, it enters again.
struct LeaveCase {
  const char* name;
  // Applied to the mover while it is in contact with the zone.
  std::function<void(GameObject*)> leave;
  std::function<void(GameObject*)> comeBack;  // null when it cannot
};

// GoogleTest finds this by overload when it prints a parameter, so failures show the case name
// instead of raw bytes.
void PrintTo(const LeaveCase& c, std::ostream* os) {
  *os << c.name;
}

class LeaveTest : public TriggerTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, LeavingEndsContactsWithoutExit) {
  Box("zone", {0, 0, 0}, Body::None, true);
  GameObject* mover = Box("mover", {0.2f, 0, 0}, Body::Kinematic);
  Steps(1);
  trace.Clear();
  GetParam().leave(mover);
  // Runs two steps so that a late exit or a leftover stay would show up as well.
  Steps(2);
  EXPECT_THAT(Lines(), IsEmpty());
  // An empty std::function tests false, so the destroyed cases end here and never touch the mover
  // again.
  if (!GetParam().comeBack) return;
  GetParam().comeBack(mover);
  Steps(1);
  EXPECT_THAT(Lines(), ElementsAre("zone.TriggerEnter(mover)", "mover.TriggerEnter(zone)"));
}

// The last lambda makes the case name the test's suffix, so names must be unique and use only
// characters that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    Leaving, LeaveTest,
    testing::Values(
        LeaveCase{"ColliderDisabled",
                  [](GameObject* o) { o->GetComponent<engine::BoxCollider>()->SetEnabled(false); },
                  [](GameObject* o) { o->GetComponent<engine::BoxCollider>()->SetEnabled(true); }},
        LeaveCase{"ObjectDeactivated", [](GameObject* o) { o->SetActive(false); },
                  [](GameObject* o) { o->SetActive(true); }},
        LeaveCase{"ObjectDestroyed", [](GameObject* o) { engine::Destroy(o); }, nullptr},
        LeaveCase{"ColliderDestroyed",
                  [](GameObject* o) { engine::Destroy(o->GetComponent<engine::BoxCollider>()); }, nullptr}),
    [](const testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

TEST_F(TriggerTest, ColliderDisabledInACallbackDropsItsLaterEvents) {
  GameObject* zoneA = Box("zoneA", {0, 0, 0}, Body::None, true);
  Box("zoneB", {0, 0, 0.2f}, Body::None, true);
  // At z = 0.1 the mover lies midway between the zones and overlaps both in the same step, so
  // several events are pending when the first handler runs.
  GameObject* mover = Box("mover", {0, 0, 0.1f}, Body::Kinematic);
  // zoneA's enter comes first (pairs go in creation order); its handler switches the mover's collider off.
  LogOf(zoneA)->react = [&](const std::string&, engine::Collider&) {
    mover->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  };
  Steps(1);
  // Not only the zoneB pair is dropped: the mover's own half of the zoneA pair is missing too.
  EXPECT_THAT(Lines(), ElementsAre("zoneA.TriggerEnter(mover)"));
}

TEST_F(TriggerTest, ObjectDestroyedInACallbackDropsItsLaterEvents) {
  GameObject* zoneA = Box("zoneA", {0, 0, 0}, Body::None, true);
  Box("zoneB", {0, 0, 0.2f}, Body::None, true);
  GameObject* mover = Box("mover", {0, 0, 0.1f}, Body::Kinematic);
  LogOf(zoneA)->react = [&](const std::string&, engine::Collider&) { engine::Destroy(mover); };
  Steps(1);
  EXPECT_THAT(Lines(), ElementsAre("zoneA.TriggerEnter(mover)"));
  // A further step adds neither an exit for zoneA nor a late enter for zoneB.
  Steps(1);
  EXPECT_THAT(Lines(), ElementsAre("zoneA.TriggerEnter(mover)"));
}

TEST_F(TriggerTest, GrowingSphereEntersAtTheNextStep) {
  // An explosion: its sphere trigger grows to its radius and is switched on.
  GameObject* blast = Ball("blast", {0, 0, 0}, 0.1f, Body::Kinematic, true);
  Box("near", {1.5f, 0, 0});
  Box("far", {4, 0, 0});
  Steps(1);
  EXPECT_THAT(Lines(), IsEmpty());
  // The sphere now reaches x = 1.5, the centre of the near box, while the centre of the far box is
  // still 2.5 beyond its surface.
  blast->GetComponent<engine::SphereCollider>()->SetRadius(1.5f);
  Steps(1);
  EXPECT_THAT(Lines(), ElementsAre("blast.TriggerEnter(near)", "near.TriggerEnter(blast)"));
}

}  // namespace
