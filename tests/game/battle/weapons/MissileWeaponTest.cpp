/*
 * Checks the missile launcher in two parts: the pure calculation of a launch speed, and the weapon
 * in a two-client room where client 0 fires and client 1 is the target or looks on. The
 * calculation is tested by flying the result and measuring where it lands. The room tests cover a
 * single missile, a complete barrage and one broken off by a stun, judged by the remote calls sent
 * and the tank's state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/weapons/BulletController.h"
#include "game/battle/weapons/MissileWeaponController.h"
#include "tests/game/battle/weapons/WeaponKindBed.h"
#include "tests/testkit/match/MatchConfig.h"

namespace weapons::testing {
namespace {

using engine::Vector3;
using testkit::match::MatchConfig;
using Calls = std::vector<std::string>;

MissileWeaponController* WeaponOf(TankController* tank) {
  return dynamic_cast<MissileWeaponController*>(tank->GetTankWeapon());
}

// Where a ballistic shot comes down to height 0, flown in small steps.
float LandingDistance(float distance, float height, float angle, float gravity) {
  // Takes the speed as given, so it must not be used for inputs without a solution, such as a
  // distance of 0.
  const float speed = BulletController::BallisticSpeed(distance, height, angle, gravity).value();
  const float a = angle * engine::Mathf::kDeg2Rad;
  // The step bounds the error. At 10 units, 30 degrees and gravity 10 the speed is about 10.75, so
  // one step covers less than 0.001 units, well inside the tolerance of 0.02.
  const float dt = 1e-4f;
  // A shot from height 0 is already at height 0 when t is 0. The t == 0 test in the loop carries
  // it past the launch; without it the distance would come out as 0.
  float t = 0;
  while (height + speed * std::sin(a) * t - 0.5f * gravity * t * t > 0 || t == 0) t += dt;
  return speed * std::cos(a) * t;
}

// A raised tube needs less speed for the same distance: 10 units at 30 degrees and gravity 10 take
// about 10.75 from the ground but about 9.92 from height 1. Ignoring the height would overshoot.
TEST(MissileBallisticTest, ShotsLandAtTheirDistanceFromTheGroundAndFromARaisedTube) {
  struct Case {
    float distance, height, angle, gravity;
  };
  for (const Case& c : {Case{10, 0, 30, 10}, Case{10, 1, 30, 10}, Case{8.5f, 1.2f, 1, 80},
                        Case{6, 1.2f, 50, 30}, Case{3, 0.5f, 50, 30}}) {
    SCOPED_TRACE(::testing::Message() << c.distance << " from height " << c.height << " at " << c.angle);
    EXPECT_NEAR(LandingDistance(c.distance, c.height, c.angle, c.gravity), c.distance, 0.02f);
  }
  EXPECT_FALSE(BulletController::BallisticSpeed(0, 0, 30, 10)) << "no path: no NaN speed";
}

class MissileWeaponTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(bed.Ready()); }
  WeaponKindBed bed{{TankType::Missile, TankType::Destroyer}};
};

TEST_F(MissileWeaponTest, APrimaryMissileExplodesOnTheNearestTankAndTheTubesTakeTurns) {
  // Serves as the filter and as the expected order at once, so each call has to occur exactly once
  // and in this sequence.
  const Calls calls{"RpcFireBullet", "RpcExplosionBullet", "RpcAttackByEnemy", "RpcPlayHitColorEffect"};
  ASSERT_TRUE(bed.Place(1, {0, 0, 5}));
  ASSERT_TRUE(bed.Place(0, {0, 0, 0}));
  bed.Rearm(0);
  TankController* shooter = bed.Client(0).MyTank();
  TankController* victim = bed.Client(1).MyTank();
  const int tube = WeaponOf(shooter)->GetCurrentWeaponBarrelIndex();
  bed.ClearTrace();
  bed.Client(0).Aim(Vector3(0, 0, 1));
  bed.Bed().Step(3);
  bed.Client(0).Aim(std::nullopt);
  ASSERT_TRUE(bed.Bed().StepUntil([&] { return bed.Sent({"RpcExplosionBullet"}).size() == 1; }, 240));
  bed.Bed().StepSeconds(0.5f);
  EXPECT_EQ(bed.Sent(calls), calls);
  EXPECT_FLOAT_EQ(victim->GetHp(), MatchConfig::kHp - MatchConfig::kDamage);
  // Two tubes alternate, so index 0 becomes 1 and 1 becomes 0, whichever was current before the
  // shot.
  EXPECT_EQ(WeaponOf(shooter)->GetCurrentWeaponBarrelIndex(), (tube + 1) % 2);
  ASSERT_TRUE(bed.Bed().StepUntil([&] { return bed.Received({"RpcExplosionBullet"}).size() == 1; }, 240));
}

TEST_F(MissileWeaponTest, AFullBarrageLaunches32MissilesAndShowsTheZoneFromHalfASecond) {
  ASSERT_TRUE(bed.Place(1, {15, 0, -15}));
  ASSERT_TRUE(bed.Place(0, {0, 0, 0}));
  TankController* shooter = bed.Client(0).MyTank();
  MissileWeaponController* copy = WeaponOf(bed.Client(1).CopyOf(shooter));
  bed.ClearTrace();
  // A stick of 1.5 asks for more than the skill's range. The marker is held at 10 units while the
  // arc still takes the full 1.5 as its scale.
  bed.Client(0).AimSkill({0, 0, 1.5f});
  bed.Bed().Step(2);
  EXPECT_NEAR(WeaponOf(shooter)->GetSecondaryAreaEffect()->GetTransform().Position().z, 10, 0.01f)
      << "the marker stops at the skill range";
  EXPECT_NEAR(WeaponOf(shooter)->GetSecondaryRangeEffect()->GetTransform().LocalScale().y, 1.5f, 0.02f)
      << "the arc scales past it";
  bed.Client(0).ReleaseSkill(false);
  bed.Bed().Step(2);
  EXPECT_EQ(shooter->GetTankState(), TankState::Channeling);
  // The tank leaves Channeling by itself when the barrage is over, which marks the point where the
  // launches can be counted.
  ASSERT_TRUE(bed.Bed().StepUntil([&] { return shooter->GetTankState() == TankState::Normal; }, 300));
  bed.Bed().StepSeconds(0.3f);
  EXPECT_EQ(bed.Sent({"RpcFireBullet"}).size(), 32u);
  EXPECT_EQ(bed.Sent({"RpcSetOnMissileAreaEffect"}).size(), 1u);
  EXPECT_EQ(bed.Sent({"RpcSetOffMissileAreaEffect"}).size(), 1u);
  ASSERT_TRUE(
      bed.Bed().StepUntil([&] { return bed.Received({"RpcSetOffMissileAreaEffect"}).size() == 1; }, 240));
  // Read only after client 1 has received the switch-off call, since its copy changes with that
  // call.
  EXPECT_FALSE(copy->GetMissileAreaEffect()->ActiveSelf());
}

TEST_F(MissileWeaponTest, AStunEarlyInTheBarrageBreaksItOffAndKeepsTheStun) {
  ASSERT_TRUE(bed.Place(1, {15, 0, -15}));
  ASSERT_TRUE(bed.Place(0, {0, 0, 0}));
  TankController* shooter = bed.Client(0).MyTank();
  bed.ClearTrace();
  bed.Client(0).AimSkill({0, 0, 0.6f});
  bed.Bed().Step(2);
  bed.Client(0).ReleaseSkill(false);
  bed.Bed().Step(2);
  ASSERT_EQ(shooter->GetTankState(), TankState::Channeling);
  // The stun lasts 2 s and the state is read after 1 s, so it must still be in force. A barrage
  // that put the tank back to Normal on breaking off would be caught here.
  bed.Client(0).In([&] { shooter->StunByEnemy(2.0f); });
  bed.Bed().StepSeconds(1.0f);
  EXPECT_EQ(shooter->GetTankState(), TankState::Stun);
  EXPECT_LT(bed.Sent({"RpcFireBullet"}).size(), 32u);
  EXPECT_TRUE(bed.Sent({"RpcSetOnMissileAreaEffect"}).empty()) << "the zone is never shown";
  // The switch-off call is sent even though the zone was never switched on.
  EXPECT_EQ(bed.Sent({"RpcSetOffMissileAreaEffect"}).size(), 1u);
}

}  // namespace
}  // namespace weapons::testing
