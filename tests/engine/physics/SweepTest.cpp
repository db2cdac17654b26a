#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "tests/engine/physics/PhysicsFixture.h"

using engine::GameObject;
using engine::Layers;
using engine::Vector3;
using physicstest::Body;

namespace {

// How the projectile flies toward the wall, along +x.
enum class Flight {
  SolidBody,           // a dynamic sphere with a velocity
  KinematicTrigger,    // a trigger sphere on a kinematic body, moved by its transform every frame
  TriggerOnBody,       // a trigger sphere on a dynamic body with a velocity
  TriggerWithoutBody,  // a trigger sphere moved by its transform every frame (the wall has the body)
};

struct SweepCase {
  const char* name;
  Flight flight;
  float speed;          // world units per second
  float wallThickness;  // world units, along x
  bool wallIsTrigger;
  int projectileLayer;
  int wallLayer;
  bool meets;  // the layers meet, so the projectile must report the wall
};

void PrintTo(const SweepCase& c, std::ostream* os) {
  *os << c.name;
}

class SweepTest : public physicstest::PhysicsFixture, public testing::WithParamInterface<SweepCase> {
 protected:
  static constexpr int kPhases = 20;      // start points spread over one step's flight
  static constexpr float kRadius = 0.1f;  // world units

  struct Outcome {
    int enters = 0;
    int exits = 0;
    float finalX = 0;
  };

  // Flies one projectile at the wall in a fresh world, starting `phase` of a step's flight further back.
  Outcome Fly(const SweepCase& c, int phase) {
    testkit::Trace flightTrace;
    testkit::SimulatedWorld flightWorld;
    float stepFlight = c.speed * engine::FrameTime::kPhysicsStep;
    Body wallBody = c.flight == Flight::TriggerWithoutBody ? Body::Kinematic : Body::None;
    GameObject* wall = GameObject::Create("wall");
    wall->SetLayer(c.wallLayer);
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->SetSize({c.wallThickness, 2, 2});
    box->SetTrigger(c.wallIsTrigger);
    if (wallBody == Body::Kinematic) wall->AddComponent<engine::Rigidbody>()->SetKinematic(true);

    GameObject* shot = GameObject::Create("shot");
    shot->SetLayer(c.projectileLayer);
    shot->GetTransform().SetPosition({-2 - stepFlight * phase / kPhases, 0, 0});
    auto* sphere = shot->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(kRadius);
    sphere->SetTrigger(c.flight != Flight::SolidBody);
    engine::Rigidbody* body = nullptr;
    if (c.flight != Flight::TriggerWithoutBody) {
      body = shot->AddComponent<engine::Rigidbody>();
      body->SetUseGravity(false);
      body->SetKinematic(c.flight == Flight::KinematicTrigger);
    }
    shot->AddComponent<physicstest::ContactLog>(flightTrace, "shot");
    bool byVelocity = c.flight == Flight::SolidBody || c.flight == Flight::TriggerOnBody;
    if (byVelocity) body->SetVelocity({c.speed, 0, 0});

    // Long enough to be well past the wall when nothing stops it.
    for (int frame = 0; frame < 90; ++frame) {
      if (!byVelocity) shot->GetTransform().Translate({c.speed / 60, 0, 0}, engine::Space::World);
      flightWorld.Step();
    }
    Outcome outcome;
    const char* kind = c.flight == Flight::SolidBody && !c.wallIsTrigger ? "Collision" : "Trigger";
    for (const std::string& line : flightTrace.lines) {
      if (line == std::string("shot.") + kind + "Enter(wall)") ++outcome.enters;
      if (line == std::string("shot.") + kind + "Exit(wall)") ++outcome.exits;
    }
    outcome.finalX = shot->GetTransform().Position().x;
    return outcome;
  }
};

TEST_P(SweepTest, FastProjectileNeverPassesAColliderItWouldMeet) {
  const SweepCase& c = GetParam();
  bool stops = c.flight == Flight::SolidBody && !c.wallIsTrigger;
  for (int phase = 0; phase < kPhases; ++phase) {
    SCOPED_TRACE("phase " + std::to_string(phase));
    Outcome outcome = Fly(c, phase);
    EXPECT_EQ(outcome.enters, c.meets ? 1 : 0);
    if (stops) {
      EXPECT_LT(outcome.finalX, -c.wallThickness / 2 + kRadius);  // in front of the wall's far face
    } else {
      EXPECT_EQ(outcome.exits, outcome.enters);  // passed it: the contact ends once past
      EXPECT_GT(outcome.finalX, 2);
    }
  }
}

constexpr int kMine = Layers::BulletOnlyMyTeam;

INSTANTIATE_TEST_SUITE_P(
    Flights, SweepTest,
    testing::Values(
        SweepCase{"BallAt10", Flight::SolidBody, 10, 0.2f, false, 0, 0, true},
        SweepCase{"BallAt20", Flight::SolidBody, 20, 0.2f, false, 0, 0, true},
        SweepCase{"BallAt40", Flight::SolidBody, 40, 0.2f, false, 0, 0, true},
        SweepCase{"BallAt40ThroughATriggerSlab", Flight::SolidBody, 40, 0.2f, true, 0, 0, true},
        SweepCase{"KinematicTriggerAt10", Flight::KinematicTrigger, 10, 0.3f, false, 0, 0, true},
        SweepCase{"KinematicTriggerAt20", Flight::KinematicTrigger, 20, 0.3f, false, 0, 0, true},
        SweepCase{"KinematicTriggerAt40", Flight::KinematicTrigger, 40, 0.3f, false, 0, 0, true},
        SweepCase{"KinematicTriggerAt40ThinWall", Flight::KinematicTrigger, 40, 0.2f, false, 0, 0, true},
        SweepCase{"TriggerOnABodyAt40", Flight::TriggerOnBody, 40, 0.2f, false, 0, 0, true},
        SweepCase{"TriggerWithoutBodyAt40", Flight::TriggerWithoutBody, 40, 0.2f, false, 0, 0, true},
        // Only layers that meet report: own-team bullets pass enemy tanks and own-team shields.
        SweepCase{"MineAt40OnAWall", Flight::KinematicTrigger, 40, 0.2f, false, kMine, Layers::Default, true},
        SweepCase{"MineAt40OnAnEnemyShield", Flight::KinematicTrigger, 40, 0.2f, false, kMine,
                  Layers::ShieldOnlyEnemyBullet, true},
        SweepCase{"MineAt40PastAnEnemyTank", Flight::KinematicTrigger, 40, 0.2f, false, kMine,
                  Layers::EnemyTeamPlayer, false},
        SweepCase{"MineAt40PastAnOwnShield", Flight::KinematicTrigger, 40, 0.2f, false, kMine,
                  Layers::ShieldOnlyMyTeamBullet, false},
        SweepCase{"MineAt40PastAnotherBullet", Flight::KinematicTrigger, 40, 0.2f, false, kMine,
                  Layers::BulletOnlyEnemyTeam, false}),
    [](const testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.name); });

class SweptTriggerTest : public physicstest::PhysicsFixture {};

TEST_F(SweptTriggerTest, EntersOnTheStepItPassesAndExitsOnTheNext) {
  // 0.8 per step past a 0.2 wall: it is never inside it at a step, yet reports as if it had been.
  Box("wall", {0, 0, 0}, Body::None, false, 0, {0.2f, 2, 2});
  GameObject* shot = Ball("shot", {-1.05f, 0, 0}, 0.1f, Body::Kinematic, true);
  std::vector<int64_t> enterSteps, exitSteps;
  LogOf(shot)->react = [&](const std::string& callback, engine::Collider&) {
    int64_t step = World().GetTime().CompletedPhysicsSteps();
    if (callback == "TriggerEnter") enterSteps.push_back(step);
    if (callback == "TriggerExit") exitSteps.push_back(step);
  };
  for (int i = 0; i < 5; ++i) {
    shot->GetTransform().Translate({0.8f, 0, 0}, engine::Space::World);
    Steps(1);
  }
  ASSERT_EQ(enterSteps.size(), 1u);
  ASSERT_EQ(exitSteps.size(), 1u);
  EXPECT_EQ(exitSteps[0], enterSteps[0] + 1);
}

}  // namespace
