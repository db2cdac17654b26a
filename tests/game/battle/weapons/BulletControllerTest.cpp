/*
 * Launches a bullet in a small test world, steps frames, and checks where it ends, what it met and
 * whether it is still flying. The fixture registers a template whose controller notes its hit
 * hooks; each flight test creates a shot from it, then gives it a ballistic or a straight launch.
 * Positions and hits are read after frames have run, since the launch only sets the flight up. The
 * first test needs no shot and checks the speed formula by itself.
 */
#include "game/battle/weapons/BulletController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/weapons/TankWeaponController.h"
#include "platform/room/client/NetworkView.h"
#include "tests/game/battle/weapons/WeaponTestWorld.h"

namespace weapons::testing {
namespace {

constexpr const char* kBulletTemplate = "Test/Bullet";

// Records what the base hands to the kind.
class RecordingBullet final : public BulletController {
 public:
  std::vector<std::string> collisions;
  int hitEffects = 0;

 protected:
  // The count comes on top of the base's own hit effect, which still runs. OnCollision below
  // passes nothing on to the base.
  void OnHitEffect() override {
    ++hitEffects;
    BulletController::OnHitEffect();
  }
  void OnCollision(engine::Collider& other) override {
    collisions.push_back(other.GetGameObject().GetName());
  }
};

class BulletControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bed.RegisterTemplate(kBulletTemplate, [] {
      engine::GameObject* root = engine::GameObject::Create("Bullet");
      root->AddComponent<platform::room::NetworkView>();
      // Kinematic and without gravity, the body is not pulled down by physics, so the arc of a
      // ballistic shot has to come from its controller.
      auto* body = root->AddComponent<engine::Rigidbody>();
      body->SetKinematic(true);
      body->SetUseGravity(false);
      auto* sphere = root->AddComponent<engine::SphereCollider>();
      sphere->SetRadius(0.2f);
      sphere->SetTrigger(true);
      auto* bullet = root->AddComponent<RecordingBullet>();
      bullet->SetHitLook(nullptr, root->AddComponent<engine::ParticleSystem>());
      return root;
    });
  }
  // Creates the shot 50 below ground, away from the tanks and walls of the tests, until a launch
  // gives it a start position. The result can be null, so callers assert on it first.
  RecordingBullet* Fire() {
    engine::GameObject* root = bed.Create(kBulletTemplate, {0, -50, 0});
    return root != nullptr ? root->GetComponent<RecordingBullet>() : nullptr;
  }
  // The name is what a hit later leaves in `collisions`. `size` is the full edge length: a floor
  // centred at -0.5 and 1 high has its top at height 0.
  engine::GameObject* Wall(const std::string& name, const engine::Vector3& centre,
                           const engine::Vector3& size, int layer = engine::Layers::Default) {
    engine::GameObject* wall = engine::GameObject::Create(name);
    wall->SetTag("WallTag");
    wall->SetLayer(layer);
    wall->GetTransform().SetPosition(centre);
    wall->AddComponent<engine::BoxCollider>()->SetSize(size);
    return wall;
  }
  // Flies a launched ballistic shot until it comes down through height 0; the horizontal distance
  // from the launch point where it crossed.
  float LandingDistance(RecordingBullet& bullet) {
    engine::Vector3 last = bullet.GetTransform().Position();
    // The limit ends the loop for a shot that never comes down; the -1 then fails the caller's
    // distance check.
    for (int i = 0; i < 600; ++i) {
      bed.Frame();
      engine::Vector3 now = bullet.GetTransform().Position();
      // The step must begin above 0, so a launch from exactly 0 is not taken for a landing while
      // the shot is still rising.
      if (now.y <= 0 && last.y > 0) {
        // The crossing lies between two frames. Falling from 0.1 to -0.3 gives a share of 0.1 /
        // 0.4 = 0.25, a quarter of the way along the step.
        const float share = last.y / (last.y - now.y);
        const engine::Vector3 crossing = last + (now - last) * share;
        return std::hypot(crossing.x - bullet.GetStartPos().x, crossing.z - bullet.GetStartPos().z);
      }
      last = now;
    }
    return -1;
  }

  WeaponTestWorld bed;
};

TEST_F(BulletControllerTest, TheBallisticSpeedBringsAShotDownToHeightZeroAtItsDistance) {
  struct Case {
    float distance;
    float height;
    float angle;
    float gravity;
  };
  for (Case c : {Case{10, 0, 30, 10}, Case{10, 1, 30, 10}, Case{20, 1.5f, 45, 10}, Case{6, 0.5f, 15, 9.81f},
                 Case{4, 2, 60, 20}}) {
    SCOPED_TRACE(::testing::Message() << c.distance << " from " << c.height << " at " << c.angle);
    std::optional<float> v = BulletController::BallisticSpeed(c.distance, c.height, c.angle, c.gravity);
    ASSERT_TRUE(v.has_value());
    const float a = c.angle * 3.14159265f / 180;
    // Puts the speed back into the flight equation. For distance 10, height 0, 30 degrees and
    // gravity 10 the speed is about 10.75, the flight lasts about 1.07 s, and rise and fall are
    // both about 5.77, which leaves height 0.
    const float t = c.distance / (*v * std::cos(a));
    EXPECT_NEAR(c.height + *v * std::sin(a) * t - 0.5f * c.gravity * t * t, 0.0f, 1e-3);
  }
  // Paths without such a speed.
  EXPECT_FALSE(BulletController::BallisticSpeed(0, 0, 30, 10));
  // Straight up covers no ground, a level or downward start from height 0 never comes back to 0
  // further on, and without gravity nothing brings the shot down.
  EXPECT_FALSE(BulletController::BallisticSpeed(10, 0, 90, 10));
  EXPECT_FALSE(BulletController::BallisticSpeed(10, 0, 0, 10));
  EXPECT_FALSE(BulletController::BallisticSpeed(10, 0, -30, 10));
  EXPECT_FALSE(BulletController::BallisticSpeed(10, 0, 30, 0));
}

TEST_F(BulletControllerTest, ABallisticShotLandsAtItsDistanceFromGroundLevelAndFromARaisedBarrel) {
  struct Case {
    float distance;
    float height;
    float angle;
    float yaw;
  };
  for (Case c :
       {Case{10, 0.01f, 30, 0}, Case{10, 1, 30, 90}, Case{14, 1.5f, 45, -40}, Case{6, 0.5f, 20, 180}}) {
    SCOPED_TRACE(::testing::Message() << c.distance << " from " << c.height);
    // There is no floor here, so the shot falls on through height 0 and LandingDistance can see
    // the crossing.
    RecordingBullet* bullet = Fire();
    ASSERT_NE(bullet, nullptr);
    bullet->SetAngle(c.angle);
    // A tube tilted up does not shorten the flight: only the facing along the ground counts.
    bullet->SetBulletForHowitzer({1, c.height, 2}, engine::Quaternion::Euler(-10, c.yaw, 0), c.distance,
                                 nullptr, 5);
    EXPECT_NEAR(LandingDistance(*bullet), c.distance, 0.05f);
  }
}

TEST_F(BulletControllerTest, ABallisticShotStopsOnTheFloorWhereItLands) {
  Wall("Floor", {0, -0.5f, 0}, {100, 1, 100}, engine::Layers::Ground);
  RecordingBullet* bullet = Fire();
  ASSERT_NE(bullet, nullptr);
  bullet->SetBulletForHowitzer({0, 1, 0}, engine::Quaternion::Identity(), 12, nullptr, 5);
  bed.RunSeconds(2);
  EXPECT_FALSE(bullet->GetIsLaunched());
  EXPECT_EQ(bullet->collisions, std::vector<std::string>{"Floor"});
  EXPECT_EQ(bullet->hitEffects, 1);
  // The sphere has a radius of 0.2 and touches the floor before its centre gets there, hence the
  // wide tolerance on both axes.
  EXPECT_NEAR(bullet->GetTransform().Position().z, 12, 0.3f);
  EXPECT_NEAR(bullet->GetTransform().Position().y, 0, 0.3f);
}

TEST_F(BulletControllerTest, ADegenerateBallisticLaunchIsLoggedAndStaysFinite) {
  engine::LogCapture log;
  RecordingBullet* bullet = Fire();
  ASSERT_NE(bullet, nullptr);
  // The angle has to be set before the launch, which works out the speed from it.
  bullet->SetAngle(90);
  bullet->SetBulletForHowitzer({0, 0, 0}, engine::Quaternion::Identity(), 10, nullptr, 5);
  EXPECT_TRUE(log.Contains("no ballistic path"));
  EXPECT_FLOAT_EQ(bullet->GetVelocity(), 0);
  bed.Frames(10);
  const engine::Vector3 p = bullet->GetTransform().Position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST_F(BulletControllerTest, AStraightShotCoversItsDistanceAndStops) {
  RecordingBullet* bullet = Fire();
  ASSERT_NE(bullet, nullptr);
  // The yaw of 90 turns the flight from +z to +x. At speed 30 the 12 units take 0.4 s, so the shot
  // has long stopped when the second is over.
  bullet->SetBulletForPlaneGun({0, 1, 0}, engine::Quaternion::Euler(0, 90, 0), 30, 12, nullptr, 5);
  bed.RunSeconds(1);
  EXPECT_FALSE(bullet->GetIsLaunched());
  EXPECT_NEAR(bullet->GetTransform().Position().x, 12, 1e-3);
  EXPECT_NEAR(bullet->GetTransform().Position().z, 0, 1e-3);
  EXPECT_TRUE(bullet->collisions.empty());
}

TEST_F(BulletControllerTest, AFastShotHitsAThinWallInsteadOfPassingIt) {
  Wall("ThinWall", {0, 1, 6}, {4, 4, 0.05f});
  RecordingBullet* bullet = Fire();
  ASSERT_NE(bullet, nullptr);
  // 1.5 units a frame: more than the wall and the shot together.
  bullet->SetBulletForPlaneGun({0, 1, 0}, engine::Quaternion::Identity(), 90, 20, nullptr, 5);
  bed.RunSeconds(0.5f);
  EXPECT_EQ(bullet->collisions, std::vector<std::string>{"ThinWall"});
  EXPECT_EQ(bullet->hitEffects, 1);
  EXPECT_FALSE(bullet->GetIsLaunched());
  // A shot that slipped through would have flown on to its full distance of 20.
  EXPECT_NEAR(bullet->GetTransform().Position().z, 6, 0.1f);
}

TEST_F(BulletControllerTest, TheTriggerHitsATankOnTheWayAndTheOwnersKindGetsIt) {
  TankController* target = bed.CreateTank(TankType::Gatling, {0, 0, 5});
  // Without this the shot would pass: its layer does not meet tanks of the own side, as the last
  // test shows.
  bed.MakeEnemy(*target);
  RecordingBullet* bullet = Fire();
  ASSERT_NE(bullet, nullptr);
  bullet->SetBulletForPlaneGun({0, 0.5f, 0}, engine::Quaternion::Identity(), 6, 10, nullptr, 5);
  bed.RunSeconds(1.5f);
  EXPECT_EQ(bullet->collisions, std::vector<std::string>{"Tank"});
  EXPECT_EQ(bullet->hitEffects, 1);
  // It stops at the tank's near side; with no hit it would reach z = 9 in the 1.5 s.
  EXPECT_LT(bullet->GetTransform().Position().z, 5);
}

TEST_F(BulletControllerTest, AShotFliesThroughItsOwnTanksAttackAreaDuringAShot) {
  TankController* shooter = bed.CreateTank(TankType::Destroyer, {0, 0, 0});
  bed.Frames(2);
  shooter->GetTankWeapon()->FireWeapon();
  RecordingBullet* bullet = Fire();
  ASSERT_NE(bullet, nullptr);
  // Launched in the same frame as the weapon's shot, from a point in front of the shooter and so
  // inside its attack area.
  bullet->SetBulletForPlaneGun({0, 0.3f, 1}, engine::Quaternion::Identity(), 6, 6, shooter, 5);
  bed.RunSeconds(1.5f);
  EXPECT_EQ(bullet->hitEffects, 0);
  EXPECT_TRUE(bullet->collisions.empty());
  // Start 1 plus distance 6: the area did not cut the flight short.
  EXPECT_NEAR(bullet->GetTransform().Position().z, 7, 1e-3);
}

TEST_F(BulletControllerTest, OwnShotsNeverMeetTheOwnSideAndGoAwayAfterTheirLifetime) {
  TankController* own = bed.CreateTank(TankType::Gatling, {0, 0, 5});  // this client's: "MyTeamPlayer"
  RecordingBullet* bullet = Fire();
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(bullet->GetGameObject().GetLayer(), engine::Layers::BulletOnlyEnemyTeam);
  // The bullet is destroyed before the test ends, so its state is asked through the handle; the
  // raw pointer may be used only while the handle is alive.
  engine::Handle<RecordingBullet> handle(bullet);
  bullet->SetBulletForPlaneGun({0, 0.5f, 0}, engine::Quaternion::Identity(), 6, 10, nullptr, 5);
  // The flight is over after 10 / 6 = 1.67 s, but the object has to stay until its lifetime ends.
  bed.RunSeconds(2.9f);
  ASSERT_TRUE(handle.IsAlive());
  EXPECT_TRUE(bullet->collisions.empty());
  EXPECT_FLOAT_EQ(own->GetHp(), WeaponTestWorld::kMaxHp);
  bed.RunSeconds(0.2f);
  EXPECT_FALSE(handle.IsAlive()) << "removed 3 s after the launch";
}

}  // namespace
}  // namespace weapons::testing
