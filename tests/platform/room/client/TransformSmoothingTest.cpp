/*
 * Checks how a copy's transform follows the poses it receives, first on a SmoothedTransform
 * stepped by hand, then between two connected clients. The first pose is taken at once; each later
 * one is a target that the steps reach within one stream period. The first test compares positions
 * at chosen steps, while the second watches the copy's path during the frames after the owner has
 * moved.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "platform/room/client/SmoothedTransform.h"
#include "tests/platform/room/client/OnlineRoomTest.h"

namespace platform::room::testing {
namespace {

using engine::Quaternion;
using engine::Vector3;

// With ten streams a second a period lasts six of these frames, so the loops of 3 below are half a
// period.
constexpr float kFrame = 1.0f / 60;

TEST(SmoothedTransformTest, TakesTheFirstPoseAtOnceAndClosesEachLaterGapInOneStreamPeriod) {
  engine::World world;
  engine::Transform& t = engine::GameObject::Create("Copy")->GetTransform();
  SmoothedTransform smoothing;

  smoothing.Receive(t, {5, 0, 0}, Quaternion::Identity());
  EXPECT_EQ(t.LocalPosition(), Vector3(5, 0, 0)) << "no slide from the template's pose";

  smoothing.Receive(t, {6, 0, 0}, Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(t.LocalPosition(), Vector3(5, 0, 0)) << "a later pose is a target, not a jump";
  // The gap of 1 closes by a sixth per step: three steps lead from 5 to 5.5 and turn 45 of the 90
  // degrees.
  for (int i = 0; i < 3; ++i) smoothing.Step(t, kFrame);  // half a period
  EXPECT_NEAR(t.LocalPosition().x, 5.5f, 1e-4f);
  EXPECT_NEAR(Quaternion::Angle(t.LocalRotation(), Quaternion::Identity()), 45.0f, 0.1f);
  for (int i = 0; i < 3; ++i) smoothing.Step(t, kFrame);
  EXPECT_TRUE(Vector3::Approximately(t.LocalPosition(), {6, 0, 0}));
  EXPECT_TRUE(Quaternion::Approximately(t.LocalRotation(), Quaternion::Euler(0, 90, 0)));
  // Five more periods pass with no new pose, so motion carried on beyond the target would show
  // here.
  for (int i = 0; i < 30; ++i) smoothing.Step(t, kFrame);
  EXPECT_TRUE(Vector3::Approximately(t.LocalPosition(), {6, 0, 0})) << "it waits on the last pose";

  // A new pose halfway re-aims from where the copy stands, at the speed that arrives in one period.
  smoothing.Receive(t, {6, 0, 10}, Quaternion::Euler(0, 90, 0));
  // Three steps towards z = 10 bring the copy to 5. The new target, 4, lies behind it and Receive
  // itself moves nothing; the gap of 1 then closes in six steps.
  for (int i = 0; i < 3; ++i) smoothing.Step(t, kFrame);
  smoothing.Receive(t, {6, 0, 4}, Quaternion::Euler(0, 90, 0));
  EXPECT_NEAR(t.LocalPosition().z, 5.0f, 1e-3f);
  for (int i = 0; i < 6; ++i) smoothing.Step(t, kFrame);
  EXPECT_TRUE(Vector3::Approximately(t.LocalPosition(), {6, 0, 4}));
}

using TransformSmoothingTest = OnlineRoomTest;

TEST_F(TransformSmoothingTest, AnotherClientsCopyGlidesToTheOwnersPose) {
  auto members = MakeRoom(2);
  NetworkView* view = members[0]->CreateProbe({0, 0, 0});
  ASSERT_NE(view, nullptr);
  int32_t id = view->ViewId();
  ASSERT_TRUE(StepUntil([&] { return members[1]->FindView(id) != nullptr; }));
  // Without these frames the owner's new pose could be the first one received, which the copy
  // takes at once, and there would be no glide to see.
  StepFrames(12);  // the copy has its first pose

  view->GetTransform().SetLocalPosition({12, 0, 0});
  view->GetTransform().SetLocalRotation(Quaternion::Euler(0, 180, 0));
  engine::Transform& copy = members[1]->FindView(id)->GetTransform();
  float lastX = copy.LocalPosition().x;
  bool glided = false;
  // The condition also serves as the observer: it runs once per pass and compares x with the
  // previous value. It asks for exactly 12, so the glide must end on the target itself, within 120
  // frames or two simulated seconds.
  ASSERT_TRUE(StepUntil(
      [&] {
        float x = copy.LocalPosition().x;
        EXPECT_GE(x, lastX) << "the copy never moves back";
        EXPECT_LE(x, 12.0f) << "nor past the owner";
        if (x > 0 && x < 12) glided = true;
        lastX = x;
        return x == 12.0f && Quaternion::Approximately(copy.LocalRotation(), Quaternion::Euler(0, 180, 0));
      },
      120));
  EXPECT_TRUE(glided) << "the copy passed through poses between the two";
}

}  // namespace
}  // namespace platform::room::testing
