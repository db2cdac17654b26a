/*
 * Compares Physics::Raycast with distances worked out by hand and, for random scenes, with a
 * brute-force search. Table tests send rays down a fixed lane of boxes and at one object of each
 * shape, while the other tests move, rescale or disable objects between rays. Many rays are cast
 * with no Steps call before them, since a query has to see the scene as game code has just left
 * it. Steps appears where a change is expected to wait for the next physics step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using engine::GameObject;
using engine::Layers;
using engine::Physics;
using engine::Vector3;
using physicstest::Body;

namespace {

class RaycastTest : public physicstest::PhysicsFixture {
 protected:
  // Along +z from the origin: a trigger, a box on "Ignore Raycast", a box, a box on "Ground".
  void BuildLane() {
    // Unit boxes put each front face 0.5 before its centre, so from the origin the faces lie at
    // 1.5, 2.5, 4.5 and 9.5. The expected distances in the table come from these.
    Box("ghost", {0, 0, 2}, Body::None, true);
    Box("hidden", {0, 0, 3}, Body::None, false, Layers::IgnoreRaycast);
    Box("near", {0, 0, 5});
    Box("far", {0, 0, 10}, Body::None, false, Layers::Ground);
  }
  static float At(const Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
  static std::string NameOf(const std::optional<engine::RaycastHit>& hit) {
    // A miss becomes an empty name, which lets hits and misses share one comparison.
    return hit ? hit->collider->GetGameObject().GetName() : "";
  }
};

struct RayCase {
  const char* name;
  Vector3 origin;
  Vector3 direction;
  float maxDistance;
  uint32_t mask;
  const char* hits;  // "" for none
  // Not read for rows that expect a miss.
  float distance;
};

// GoogleTest finds this by argument lookup and prints the row's name instead of its raw bytes when
// a case fails.
void PrintTo(const RayCase& c, std::ostream* os) {
  *os << c.name;
}

class RayTableTest : public RaycastTest, public testing::WithParamInterface<RayCase> {};

TEST_P(RayTableTest, NearestHitOfTheLane) {
  BuildLane();
  const RayCase& c = GetParam();
  auto hit = Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask);
  EXPECT_EQ(NameOf(hit), c.hits);
  // Rows that expect a miss have no distance to check, and a wrong miss has already failed above
  // without reading an empty optional.
  if (hit) {
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
  }
}

constexpr uint32_t kDefaultMask = Layers::kDefaultRaycastMask;
constexpr float kFar = Physics::kInfinity;

// The near box's face is at 4.5, so limits of 4.4 and 4.6 fall on either side of it. A ray that
// starts at z = 5 is inside that box and has to pass out of it to the far one, whose face is 9.5 -
// 5 = 4.5 away.
INSTANTIATE_TEST_SUITE_P(
    Lane, RayTableTest,
    testing::Values(
        RayCase{"SkipsTriggersAndIgnoreRaycast", {0, 0, 0}, {0, 0, 1}, kFar, kDefaultMask, "near", 4.5f},
        RayCase{"NormalisesTheDirection", {0, 0, 0}, {0, 0, 10}, kFar, kDefaultMask, "near", 4.5f},
        RayCase{"ZeroDirectionHitsNothing", {0, 0, 0}, {0, 0, 0}, kFar, kDefaultMask, "", 0},
        RayCase{"StopsAtItsDistance", {0, 0, 0}, {0, 0, 1}, 4.4f, kDefaultMask, "", 0},
        RayCase{"ReachesJustFarEnough", {0, 0, 0}, {0, 0, 1}, 4.6f, kDefaultMask, "near", 4.5f},
        RayCase{"ZeroDistanceHitsNothing", {0, 0, 0}, {0, 0, 1}, 0, kDefaultMask, "", 0},
        RayCase{"NegativeDistanceHitsNothing", {0, 0, 0}, {0, 0, 1}, -3, kDefaultMask, "", 0},
        RayCase{"MaskPicksTheLayer", {0, 0, 0}, {0, 0, 1}, kFar, 1u << Layers::Ground, "far", 9.5f},
        RayCase{"IgnoreRaycastWhenAskedFor", {0, 0, 0}, {0, 0, 1}, kFar, Layers::kEverything, "hidden", 2.5f},
        RayCase{"NothingBehind", {0, 0, 0}, {0, 0, -1}, kFar, kDefaultMask, "", 0},
        RayCase{"StartsInsideAndSkipsIt", {0, 0, 5}, {0, 0, 1}, kFar, kDefaultMask, "far", 4.5f},
        RayCase{"NonFiniteOriginHitsNothing", {NAN, 0, 0}, {0, 0, 1}, kFar, kDefaultMask, "", 0}),
    [](const testing::TestParamInfo<RayCase>& info) { return info.param.name; });

TEST_F(RaycastTest, HitHasPointAndNormalOfTheFace) {
  BuildLane();
  // Aimed off the box's centre, so a hit point that merely returned the centre of the face would
  // fail.
  auto hit = Physics::Raycast({0.2f, 0.1f, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_TRUE(Vector3::Approximately(hit->point, {0.2f, 0.1f, 4.5f}, 1e-3f));
  EXPECT_TRUE(Vector3::Approximately(hit->normal, Vector3::Back(), 1e-3f));

  // A start point is free when the floor ("WallTag" in the arena) is the first thing under it.
  auto down = Physics::Raycast({0, 5, 10}, Vector3::Down(), 100);
  ASSERT_TRUE(down);
  EXPECT_EQ(NameOf(down), "far");
  EXPECT_NEAR(down->point.y, 0.5f, 1e-3f);
  EXPECT_TRUE(Vector3::Approximately(down->normal, Vector3::Up(), 1e-3f));
}

TEST_F(RaycastTest, ReportsTheChildColliderAndPassesChildrenOfOtherLayers) {
  GameObject* tank = Box("tank", {10, 0, 0}, Body::Kinematic);
  // The plate's front face is at z = -1.6 and the tank's at -0.5, so an unmasked ray from z = -5
  // meets the shield first.
  ChildBox(tank, "shield", {0, 0, -1.5f}, false, Layers::ShieldOnlyEnemyBullet, {3, 1, 0.2f});
  EXPECT_EQ(NameOf(Physics::Raycast({10, 0, -5}, {0, 0, 1})), "shield");
  EXPECT_EQ(NameOf(Physics::Raycast({10, 0, -5}, {0, 0, 1}, kFar, 1u << Layers::ShieldOnlyEnemyBullet)),
            "shield");
  // With the shield's layer masked out, the ray passes through it to the parent's own box, 5 - 0.5
  // = 4.5 away.
  auto hit = Physics::Raycast({10, 0, -5}, {0, 0, 1}, kFar, 1u << Layers::Default);
  EXPECT_EQ(NameOf(hit), "tank");
  if (hit) {
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  }
}

struct ShapeCase {
  const char* name;
  std::function<void(GameObject*)> addCollider;
  Vector3 scale;
  float distance;  // from (0, 0, 0) along +z; the object stands at (0, 0, 5)
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << c.name;
}

class RayShapeTest : public RaycastTest, public testing::WithParamInterface<ShapeCase> {};

TEST_P(RayShapeTest, MeetsTheSurfaceOfEveryShape) {
  GameObject* object = GameObject::Create("target");
  object->GetTransform().SetPosition({0, 0, 5});
  object->GetTransform().SetLocalScale(GetParam().scale);
  GetParam().addCollider(object);
  auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
  // An assert and not an expect, because the lines below read the hit and must not run on a miss.
  ASSERT_EQ(NameOf(hit), "target");
  EXPECT_NEAR(hit->distance, GetParam().distance, 2e-3f);
  EXPECT_TRUE(Vector3::Approximately(hit->normal, Vector3::Back(), 2e-3f));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RayShapeTest,
    testing::Values(
        ShapeCase{"Box", [](GameObject* o) { o->AddComponent<engine::BoxCollider>(); }, {1, 1, 1}, 4.5f},
        ShapeCase{
            "ScaledBox", [](GameObject* o) { o->AddComponent<engine::BoxCollider>(); }, {1, 1, 3}, 3.5f},
        ShapeCase{"OffCentreBox",
                  [](GameObject* o) {
                    o->AddComponent<engine::BoxCollider>()->SetCenter({0, 0, -1});
                  },
                  {1, 1, 1},
                  3.5f},
        ShapeCase{"Sphere",
                  [](GameObject* o) { o->AddComponent<engine::SphereCollider>()->SetRadius(2); },
                  {1, 1, 1},
                  3},
        ShapeCase{
            "ScaledSphere", [](GameObject* o) { o->AddComponent<engine::SphereCollider>(); }, {1, 4, 1}, 3},
        ShapeCase{"CapsuleAlongZ",
                  [](GameObject* o) {
                    auto* capsule = o->AddComponent<engine::CapsuleCollider>();
                    capsule->SetDirection(engine::CapsuleCollider::kAxisZ);
                    capsule->SetHeight(4);
                  },
                  {1, 1, 1},
                  3},
        ShapeCase{"Hull",
                  [](GameObject* o) {
                    o->AddComponent<engine::MeshCollider>()->SetPoints(
                        {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {0, 0, 1}});
                  },
                  {1, 1, 1},
                  4 - engine::MeshCollider::kSkin}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST_F(RaycastTest, SeesASolidChildWhereItsParentMovedIt) {
  GameObject* tank = Box("tank", {0, 0, 10}, Body::Kinematic);
  GameObject* shield = ChildBox(tank, "shield", {0, 0, -5}, false, 0, {4, 1, 1});
  EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "shield");
  // The plate is 4 wide, so at x = 3 it covers 1 to 5 and clears the ray at x = 0. No step runs in
  // between, so the query itself must pick up the child's new place.
  shield->GetTransform().SetLocalPosition({3, 0, -5});
  EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "tank");
}

TEST_F(RaycastTest, RescaledCollidersAreRebuilt) {
  GameObject* wall = Box("wall", {0, 0, 5});
  GameObject* tank = Box("tank", {5, 0, 5}, Body::Kinematic);
  GameObject* plate = ChildBox(tank, "plate", {0, 0, 0});
  EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(Physics::Raycast({5, 0, 0}, {0, 0, 1})->distance, 4.5f, 1e-3f);
  // Tripling the depth moves the wall's face from 4.5 to 5 - 1.5 = 3.5, and the plate's factor of
  // 5 moves its face to 5 - 2.5 = 2.5.
  wall->GetTransform().SetLocalScale({1, 1, 3});
  plate->GetTransform().SetLocalScale({1, 1, 5});
  // A child of a body counts at once; a static collider from the next step.
  EXPECT_NEAR(Physics::Raycast({5, 0, 0}, {0, 0, 1})->distance, 2.5f, 1e-3f);
  Steps(1);
  EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 3.5f, 1e-3f);
}

TEST_F(RaycastTest, SeesBodiesWhereGameCodePutThemThisFrame) {
  GameObject* tank = Box("tank", {0, 0, 20}, Body::Dynamic);
  tank->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
  Steps(1);
  // The tank's face is at 19.5, beyond the ray's length of 10.
  EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10)), "");
  // Set after the last step, so the hit at 4 - 0.5 = 3.5 shows that the ray does not use the pose
  // left by that step.
  tank->GetTransform().SetPosition({0, 0, 4});
  auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10);
  EXPECT_EQ(NameOf(hit), "tank");
  if (hit) {
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
  }
}

TEST_F(RaycastTest, NearestHitAmongManyCollidersMatchesATestOfEachOne) {
  // The broadphase walk stops at the nearest hit so far; every answer must still be the nearest box.
  struct Placed {
    GameObject* object;
    Vector3 min, max;
  };
  // A fixed seed repeats the same boxes and rays from run to run, so a reported ray number can be
  // looked at again.
  std::mt19937 random(3);
  std::uniform_real_distribution<float> spot(-20, 20), extent(0.2f, 3), unit(0, 1);
  std::vector<Placed> boxes;
  for (int i = 0; i < 200; ++i) {
    Vector3 center{spot(random), unit(random) * 2, spot(random)};
    Vector3 size{extent(random), extent(random), extent(random)};
    GameObject* box =
        Box("box" + std::to_string(i), center, i % 4 == 0 ? Body::Kinematic : Body::None, false, 0, size);
    boxes.push_back({box, center - size * 0.5f, center + size * 0.5f});
  }
  // The reference answer clips the ray against the box's pair of planes on each axis. What is left
  // between enter and exit lies inside the box, and the box is missed when exit falls below enter.
  // For a ray along +z from the origin and a box from z = 4.5 to 5.5, enter is 4.5 and exit 5.5.
  auto nearest = [&](const Vector3& from, const Vector3& direction, float length) {
    std::pair<float, GameObject*> best{length, nullptr};
    for (const Placed& box : boxes) {
      float enter = 0, exit = length;
      bool inside = true;
      for (int axis = 0; axis < 3; ++axis) {
        float o = At(from, axis), d = At(direction, axis), lo = At(box.min, axis), hi = At(box.max, axis);
        // Stays true only if the start is strictly within the box on all three axes. Such boxes
        // are skipped below, matching how Raycast treats a start inside a collider.
        inside = inside && o > lo && o < hi;
        // A ray parallel to these planes never crosses them and would divide by almost zero. It
        // either runs between them, which changes nothing, or misses the box, and an exit of -1 is
        // below any enter.
        if (std::fabs(d) < 1e-9f) {
          if (o < lo || o > hi) exit = -1;
          continue;
        }
        float a = (lo - o) / d, b = (hi - o) / d;
        enter = std::max(enter, std::min(a, b));
        exit = std::min(exit, std::max(a, b));
      }
      // Since best starts at the ray's length with no object, a box further away than that never
      // replaces it.
      if (!inside && enter <= exit && enter < best.first) best = {enter, box.object};
    }
    return best;
  };
  for (int i = 0; i < 500; ++i) {
    Vector3 from{spot(random), unit(random) * 2, spot(random)};
    Vector3 direction =
        Vector3(unit(random) - 0.5f, (unit(random) - 0.5f) * 0.2f, unit(random) - 0.5f).Normalized();
    float length = 1 + unit(random) * 30;
    auto [distance, expected] = nearest(from, direction, length);
    auto hit = Physics::Raycast(from, direction, length);
    // Stops at the first wrong ray, as the distance check below compares with the same expected
    // box.
    ASSERT_EQ(NameOf(hit), expected ? expected->GetName() : "") << "ray " << i;
    if (hit) {
      EXPECT_NEAR(hit->distance, distance, 1e-3f) << "ray " << i;
    }
  }
}

TEST_F(RaycastTest, SeesCollidersMadeThisFrameAndNotRemovedOnes) {
  GameObject* crate = Box("crate", {0, 0, 3});
  EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "crate");
  // Disabling has to take the collider out of queries at once, as no step follows.
  crate->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "");
}

}  // namespace
