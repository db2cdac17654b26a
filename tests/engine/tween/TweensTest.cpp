/*
 * Runs tweens against a simulated world whose clock moves when the test steps it, so no real time
 * passes. A test starts a tween through the shared Tweens object, steps the world part or all of
 * the way, then reads the transform, the float or a flag set by onComplete. Count() and
 * IsRunning() show whether finished or killed tweens have left the list.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "tests/testkit/core/SimulatedWorld.h"

using engine::Ease;
using engine::GameObject;
using engine::Tweens;
using engine::Vector3;

namespace {

class TweensTest : public testing::Test {
 protected:
  testkit::SimulatedWorld sim;
  // Members are built in declaration order, so sim must stay first: the world has to exist before
  // Tweens::Current() and GameObject::Create() run.
  Tweens& tweens = Tweens::Current();
  GameObject* go = GameObject::Create("Target");
};

TEST_F(TweensTest, MovesOverItsDurationAndCompletesOnce) {
  int completions = 0;
  tweens.MovePosition(go->GetTransform(), {6, 0, 0}, 1.0f, {.onComplete = [&] { ++completions; }});
  sim.StepSeconds(0.5f);
  // Half of the one second has passed, so x is 0 + 6 * 0.5 = 3 with the default ease.
  EXPECT_NEAR(go->GetTransform().Position().x, 3.0f, 1e-3);
  sim.StepSeconds(0.5f);
  EXPECT_EQ(go->GetTransform().Position(), Vector3(6, 0, 0));
  // Extra steps after the end would show up a second onComplete call.
  sim.Step(5);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweensTest, ZeroDurationAppliesAtOnce) {
  bool done = false;
  tweens.Scale(go->GetTransform(), {2, 2, 2}, 0, {.onComplete = [&] { done = true; }});
  EXPECT_EQ(go->GetTransform().LocalScale(), Vector3(2, 2, 2));
  EXPECT_TRUE(done);
}

TEST_F(TweensTest, DelayReadsTheStartValueWhenItStarts) {
  tweens.MoveLocalPosition(go->GetTransform(), {10, 0, 0}, 1.0f, {.delay = 0.5f});
  sim.StepSeconds(0.25f);
  go->GetTransform().SetLocalPosition({4, 0, 0});  // moved while the tween waits
  sim.StepSeconds(0.25f);
  // The wait of 0.5 s is just over, so the tween starts from 4. Had it read its start at creation,
  // x would be near 0. The tolerance of 0.2 leaves room for a little movement, as the tween covers
  // 6 units per second.
  EXPECT_NEAR(go->GetTransform().LocalPosition().x, 4.0f, 0.2f);
  sim.StepSeconds(1.0f);
  EXPECT_EQ(go->GetTransform().LocalPosition().x, 10.0f);
}

TEST_F(TweensTest, EasingShapesTheCurve) {
  float value = 0;
  tweens.Float(
      *go, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f, {.ease = Ease::InQuad});
  sim.StepSeconds(0.5f);
  // InQuad squares the progress: 0.5 * 0.5 = 0.25, where a linear ease would give 0.5.
  EXPECT_NEAR(value, 0.25f, 0.02f);
  EXPECT_EQ(engine::EaseFromName("easeInOutQuad"), Ease::InOutQuad);
  EXPECT_EQ(engine::EaseFromName("linear"), Ease::Linear);
  EXPECT_FALSE(engine::EaseFromName("wobbly"));
  // The curves must meet 0 and 1 exactly at their ends, even those that overshoot or bounce in
  // between, or a tween would jump at its start or miss its target.
  for (Ease ease : {Ease::OutBack, Ease::OutBounce, Ease::InOutQuart, Ease::OutElastic}) {
    EXPECT_FLOAT_EQ(engine::Evaluate(ease, 0), 0);
    EXPECT_FLOAT_EQ(engine::Evaluate(ease, 1), 1);
  }
  EXPECT_GT(engine::Evaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots
}

TEST_F(TweensTest, KillByTargetAndTargetDestruction) {
  bool done = false;
  auto id = tweens.MovePosition(go->GetTransform(), {1, 0, 0}, 1.0f, {.onComplete = [&] { done = true; }});
  EXPECT_TRUE(tweens.IsRunning(id));
  tweens.KillAll(*go);
  EXPECT_FALSE(tweens.IsRunning(id));
  // The first tween was ended through KillAll, this one ends because its target is destroyed. Both
  // set the same flag, so one check after two seconds covers both ways.
  tweens.MovePosition(go->GetTransform(), {1, 0, 0}, 1.0f, {.onComplete = [&] { done = true; }});
  engine::Destroy(go);
  sim.StepSeconds(2);
  EXPECT_FALSE(done);
  EXPECT_EQ(tweens.Count(), 0u);
}

}  // namespace
