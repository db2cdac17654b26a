/*
 * Checks how the battle camera follows its target and how a depth component sets up the camera
 * beside it. The follow tests share a fixture with one camera and one target in a simulated world,
 * and time moves only when a test steps that world. Setting a target starts an easing that begins
 * slow and tightens, and the expected values are worked out from the 1/60 s step. The remaining
 * tests cover a missing or destroyed target and a destroyed camera.
 */
#include "game/battle/tank/CameraController.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/battle/tank/RenderDepth.h"
#include "tests/testkit/core/SimulatedWorld.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

class CameraControllerTest : public ::testing::Test {
 protected:
  CameraControllerTest() {
    engine::GameObject* object = engine::GameObject::Create("BattleCamera");
    object->AddComponent<engine::Camera>();
    camera = object->AddComponent<CameraController>();
    target = engine::GameObject::Create("Target");
    target->GetTransform().SetPosition({10, 0, 5});
    // This step happens before any target is set, so start-up is over and the easing tests can
    // count their steps from SetTargetTransform.
    sim.Step();
  }

  testkit::SimulatedWorld sim;
  CameraController* camera = nullptr;
  engine::GameObject* target = nullptr;
};

TEST_F(CameraControllerTest, WithoutATargetTheCameraStaysWhereItIs) {
  EXPECT_EQ(CameraController::_instance->Get(), camera);
  sim.StepSeconds(1);
  EXPECT_EQ(camera->GetTransform().Position(), Vector3());
  EXPECT_EQ(camera->GetTarget(), nullptr);
}

TEST_F(CameraControllerTest, TheEasingStartsSlowOnEveryNewTargetAndFollowsTightlyAfterFiveSeconds) {
  camera->SetTargetTransform(&target->GetTransform());
  EXPECT_EQ(camera->GetTimeOffset(), 0);
  sim.Step();
  const float dt = 1.0f / 60.0f;
  // The time offset grows by twice the step and the blend factor is step times offset. The first
  // factor is 1/60 * 2/60 = 1/1800, which lifts the camera by about 14/1800 = 0.008.
  const float firstK = dt * (2 * dt);
  const Vector3 goal = Vector3(10, 0, 5) + Vector3(0, 14, -9.9f);
  EXPECT_NEAR(camera->GetTransform().Position().y, goal.y * firstK, 1e-5f) << "a tiny first step";
  sim.StepSeconds(5.0f);
  // Growing by 2 per second, the offset reaches 10 after five seconds. The last addition may
  // overshoot by up to one step's growth, hence the upper bound below.
  EXPECT_GE(camera->GetTimeOffset(), 10.0f);
  EXPECT_LT(camera->GetTimeOffset(), 10.0f + 2 * dt + 1e-4f) << "it stops growing at 10";
  // At an offset of 10 each step closes about 10/60, or a sixth, of the remaining distance, so two
  // more seconds bring the camera practically to its goal.
  sim.StepSeconds(2.0f);
  EXPECT_LT(Vector3::Distance(camera->GetTransform().Position(), goal), 0.01f);
  EXPECT_LT(Quaternion::Angle(camera->GetTransform().Rotation(), Quaternion::Euler(60, 0, 0)), 0.1f);

  // A new target restarts the slow start.
  target->GetTransform().SetPosition({-10, 0, 0});
  camera->SetTargetTransform(&target->GetTransform());
  EXPECT_EQ(camera->GetTimeOffset(), 0);
}

TEST_F(CameraControllerTest, AGoneTargetOrCameraReadsAsNone) {
  camera->SetTargetTransform(&target->GetTransform());
  sim.Step();
  engine::Destroy(target);
  sim.Step();
  EXPECT_EQ(camera->GetTarget(), nullptr);
  // The position is taken after the target has gone, so any movement in the next ten steps would
  // mean that the camera still follows it.
  const Vector3 stayed = camera->GetTransform().Position();
  sim.Step(10);
  EXPECT_EQ(camera->GetTransform().Position(), stayed);
  engine::Destroy(&camera->GetGameObject());
  sim.Step();
  EXPECT_EQ(CameraController::_instance->Get(), nullptr) << "no dangling camera between scenes";
}

TEST(RenderDepthTest, EnablingItTurnsOnTheDepthAndNormalsTexture) {
  testkit::SimulatedWorld sim;
  // The capture is created before the step, so that it is listening when the component writes its
  // message.
  engine::LogCapture log;
  engine::GameObject* object = engine::GameObject::Create("Camera");
  auto* lens = object->AddComponent<engine::Camera>();
  object->AddComponent<RenderDepth>();
  sim.Step();
  EXPECT_EQ(lens->GetDepthTextureMode(), engine::DepthTextureMode::DepthNormals);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "ddd"));
}

}  // namespace
