/*
 * Exercises a mesh collider whose points lie in one plane, used as a tank's attack area. FanPoints
 * makes the outline, Tank hangs it as a trigger on a child of a kinematic body, and Steps lets the
 * physics world report contacts into the shared trace. The tests then compare the whole trace, so
 * an extra or reordered callback fails them too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using engine::GameObject;
using engine::MeshCollider;
using engine::Quaternion;
using engine::Vector3;
using physicstest::Body;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The points of a flat attack fan: the apex, then one arc point every 5 degrees across `angle`.
std::vector<Vector3> FanPoints(int angle, float range) {
  std::vector<Vector3> points = {Vector3::Zero()};
  // The arc starts half the angle to the left of +z, so the fan is centred on the tank's forward
  // axis.
  Vector3 edge = Quaternion::Euler(0, -angle / 2.0f, 0) * Vector3(0, 0, range);
  // Integer division sets the count: 60 gives i = 0 to 12, which is 13 arc points. An angle that
  // is no multiple of 5 ends short of its right edge.
  for (int i = 0; i <= angle / 5; ++i) points.push_back(Quaternion::Euler(0, 5.0f * i, 0) * edge);
  return points;
}

class MeshColliderTest : public physicstest::PhysicsFixture {
 protected:
  // A tank whose attack area is a flat fan trigger in its ground plane.
  MeshCollider* Tank(std::vector<Vector3> points) {
    GameObject* tank = GameObject::Create("tank");
    tank->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    // The log sits on the body's object and not on the area, so the area's contacts show up as
    // lines of "tank" while the other side names "area".
    tank->AddComponent<physicstest::ContactLog>(trace, "tank");
    GameObject* area = GameObject::Create("area");
    area->GetTransform().SetParent(&tank->GetTransform(), false);
    auto* mesh = area->AddComponent<MeshCollider>();
    mesh->SetTrigger(true);
    mesh->SetPoints(std::move(points));
    return mesh;
  }
};

TEST_F(MeshColliderTest, FlatFanCatchesWhatStandsInIt) {
  Tank(FanPoints(60, 5));
  Box("ahead", {0, 0, 3});
  Ball("ballInPlane", {-0.5f, 0, 4}, 0.3f);  // centre exactly in the fan's plane
  Box("behind", {0, 0, -3});
  // This box starts at x = 2.5 and ends at z = 1.5, where the fan is only about 0.87 wide on that
  // side.
  Box("aside", {3, 0, 1});
  Box("beyond", {0, 0, 6});
  Steps(1);
  EXPECT_THAT(Lines(), ElementsAre("tank.TriggerEnter(ahead)", "ahead.TriggerEnter(area)",
                                   "tank.TriggerEnter(ballInPlane)", "ballInPlane.TriggerEnter(area)"));
}

TEST_F(MeshColliderTest, FanTurnsWithItsTank) {
  MeshCollider* area = Tank(FanPoints(60, 5));
  Box("target", {3, 0, 0});
  Steps(1);
  EXPECT_THAT(Lines(), IsEmpty());
  area->GetGameObject().GetTransform().Parent()->SetEulerAngles({0, 90, 0});  // +z turns toward +x
  Steps(1);
  EXPECT_THAT(Lines(), ElementsAre("tank.TriggerEnter(target)", "target.TriggerEnter(area)"));
}

TEST_F(MeshColliderTest, PointsThatSpanNoPlaneGiveNoShape) {
  MeshCollider* area = Tank({});
  Box("target", {0, 0, 1});
  Steps(1);
  // Three points on one line still enclose no area, so this must behave like the empty list before
  // it.
  area->SetPoints({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}});
  Steps(1);
  EXPECT_THAT(Lines(), IsEmpty());
  area->SetPoints(FanPoints(60, 5));
  Steps(1);
  EXPECT_THAT(Lines(), ElementsAre("tank.TriggerEnter(target)", "target.TriggerEnter(area)"));
}

TEST(FanPointsTest, SixtyDegreesGiveThirteenArcPoints) {
  auto points = FanPoints(60, 5);
  ASSERT_EQ(points.size(), 14u);
  EXPECT_TRUE(Vector3::Approximately(points[1], Quaternion::Euler(0, -30, 0) * Vector3(0, 0, 5)));
  EXPECT_TRUE(Vector3::Approximately(points[13], Quaternion::Euler(0, 30, 0) * Vector3(0, 0, 5)));
}

}  // namespace
