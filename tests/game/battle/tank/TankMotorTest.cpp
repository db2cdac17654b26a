/*
 * Checks how a move direction becomes driving and facing, and in which tank states it does so.
 * Tests set a direction or a state, run some frames, and compare the tank's position and the
 * forward direction of its body or turret with the expected ones.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "game/battle/tank/TankModelController.h"
#include "game/battle/tank/TankMotor.h"
#include "tests/game/battle/tank/TankFixture.h"

namespace tanktest {
namespace {

class TankMotorTest : public TankFixture {
 protected:
  // Compares by distance with a tolerance of 0.001, since these vectors come out of repeated float
  // steps and rarely match exactly.
  static bool Near(const engine::Vector3& a, const engine::Vector3& b) {
    return engine::Vector3::Distance(a, b) < 1e-3f;
  }
};

TEST_F(TankMotorTest, DrivesAlongTheDirectionAtItsSpeedAndFacesIt) {
  TankController* tank = SpawnTank();
  tank->GetTankMotor()->SetMoveDirection({1, 0, 0});
  Seconds(1.0f);
  const engine::Vector3 at = tank->GetTransform().Position();
  // The fixture sets a move speed of 4, so one second gives x = 4. The 0.2 of slack leaves room
  // for whole frames and starting up.
  EXPECT_NEAR(at.x, 4.0f, 0.2f);
  EXPECT_NEAR(at.z, 0.0f, 1e-3f);
  EXPECT_TRUE(Near(tank->GetTransform().Forward(), {1, 0, 0}));
}

TEST_F(TankMotorTest, ReleasedStickStandsStillButTheTurretStillFollows) {
  TankController* tank = SpawnTank();
  // This direction points straight up and has no part along the ground, so the tank must not move.
  tank->GetTankMotor()->SetMoveDirection({0, 1, 0});
  tank->SetTurretDirection({0, 0, -1});
  Frames(3);
  EXPECT_TRUE(Near(tank->GetTransform().Position(), {0, 0, 0}));
  EXPECT_TRUE(Near(tank->GetTankModel()->GetTurretTransform()->Forward(), {0, 0, -1}));
}

TEST_F(TankMotorTest, OnlyNormalAndDashDriveAndTurn) {
  struct Case {
    TankState state;
    bool drives;
  };
  for (Case c : {Case{TankState::Normal, true}, Case{TankState::Dash, true}, Case{TankState::Stun, false},
                 Case{TankState::Sticked, false}, Case{TankState::Channeling, false},
                 Case{TankState::Destroyed, false}}) {
    TankController* tank = SpawnTank();
    tank->SetTurretDirection({-1, 0, 0});
    // The direction is set before the state changes, so a turret that stays put was held back by
    // the state and not by a missing direction.
    tank->GetTankModel()->SetTurretDirection({-1, 0, 0});
    tank->SetTankState(c.state);
    tank->GetTankMotor()->SetMoveDirection({0, 0, 1});
    Frames(10);
    const bool moved = tank->GetTransform().Position().z > 0.1f;
    const bool turned = Near(tank->GetTankModel()->GetTurretTransform()->Forward(), {-1, 0, 0});
    EXPECT_EQ(moved, c.drives) << static_cast<int>(c.state);
    EXPECT_EQ(turned, c.drives) << static_cast<int>(c.state);
    // Each case spawns at the origin, so the old tank is removed and a frame run before the next
    // one appears there.
    _world.Destroy(&tank->GetGameObject());
    Frames(1);
  }
}

TEST_F(TankMotorTest, ZeroDirectionsKeepTurretAndBodyFacing) {
  TankController* tank = SpawnTank();
  TankModelController* model = tank->GetTankModel();
  model->SetTurretDirection({1, 0, 0});
  // A zero vector has no facing, so the model must keep the last direction it was given.
  model->SetTurretDirection({0, 0, 0});
  EXPECT_EQ(model->GetTurretDirection(), engine::Vector3(1, 0, 0));

  tank->GetTankMotor()->SetMoveDirection({0, 0, 0});
  Frames(3);
  // A tank spawns with the identity rotation, which faces along +z.
  EXPECT_TRUE(Near(tank->GetTransform().Forward(), {0, 0, 1}));
  EXPECT_TRUE(Near(tank->GetTransform().Position(), {0, 0, 0}));
}

TEST_F(TankMotorTest, FixedPositionIsOnTheGroundAndTracksAreOptional) {
  TankController* tank = SpawnTank();
  tank->GetTankMotor()->SetFixedPosition({3, 7, -2});
  // The height of 7 is dropped: x and z are taken over and y becomes 0.
  EXPECT_EQ(tank->GetTransform().Position(), engine::Vector3(3, 0, -2));
  tank->GetTankModel()->SetCaterpillarSpeed(55);  // the test template has no track animators
}

}  // namespace
}  // namespace tanktest
