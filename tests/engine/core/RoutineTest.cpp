/*
 * Pins down when coroutines run and when they end. A routine takes its first step inside
 * StartCoroutine and is then resumed by the frames of the simulated world, until it finishes, is
 * stopped by name or handle, or its object is deactivated or destroyed. Ticker supplies most of
 * the routine bodies, and its counters show how far they got, while the world's routine count
 * shows that ended ones are really dropped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/testkit/core/SimulatedWorld.h"

using engine::GameObject;
using engine::Routine;

namespace {

// Counts the steps of its routines so tests can see what ran.
class Ticker : public engine::Component {
 public:
  int ticks = 0;
  bool finished = false;
  float endedAt = -1;

  Routine TickEveryFrame() {
    for (;;) {
      ++ticks;
      co_await engine::NextFrame();
    }
  }
  Routine WaitThenFinish(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    finished = true;
    endedAt = engine::Time::Elapsed();
  }
  // Adds 10 on each side of the wait, so a total of 10 or 20 tells which half has run.
  Routine Inner() {
    ticks += 10;
    co_await engine::NextFrame();
    ticks += 10;
  }
  Routine Outer() {
    co_await Inner();
    finished = true;
  }
};

class RoutineTest : public testing::Test {
 protected:
  // Declared first because members are initialised in order, and creating the object below needs a
  // current world.
  testkit::SimulatedWorld sim;
  GameObject* go = GameObject::Create("Ticker");
  Ticker* ticker = go->AddComponent<Ticker>();
};

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
  ticker->StartCoroutine(ticker->TickEveryFrame());
  EXPECT_EQ(ticker->ticks, 1);  // first step inside the start call
  sim.Step(3);
  // One tick from the start call and one for each of the 3 frames.
  EXPECT_EQ(ticker->ticks, 4);
}

TEST_F(RoutineTest, StopsOnDeactivationButNotOnComponentDisable) {
  ticker->StartCoroutine(ticker->TickEveryFrame());
  ticker->SetEnabled(false);
  sim.Step(2);
  // Disabling the component leaves the routine running: 1 tick at the start plus 2 frames.
  EXPECT_EQ(ticker->ticks, 3);
  go->SetActive(false);
  sim.Step(2);
  go->SetActive(true);
  sim.Step(2);
  // Still 3 after the object is active again, so deactivation ends a routine for good and does not
  // merely pause it.
  EXPECT_EQ(ticker->ticks, 3);
  EXPECT_EQ(sim.World().Routines().Count(), 0u);
}

TEST_F(RoutineTest, StopsWithTheObject) {
  ticker->StartCoroutine(ticker->TickEveryFrame());
  engine::Destroy(go);
  sim.Step(3);
  EXPECT_EQ(sim.World().Routines().Count(), 0u);
}

TEST_F(RoutineTest, RefusedOnInactiveObject) {
  engine::LogCapture log;
  go->SetActive(false);
  EXPECT_FALSE(ticker->StartCoroutine(ticker->TickEveryFrame()));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is inactive"));
  // Calling the routine function only creates it; a refused start must not run even the first
  // step.
  EXPECT_EQ(ticker->ticks, 0);
}

TEST_F(RoutineTest, StopByNameAndByHandle) {
  ticker->StartCoroutine(ticker->TickEveryFrame(), "Tick");
  auto other = ticker->StartCoroutine(ticker->TickEveryFrame(), "Other");
  sim.Step();
  // Both routines share this counter: 2 ticks from the starts and 2 from the frame. With "Tick"
  // stopped, the next frame adds 1, and with both stopped nothing more is added.
  EXPECT_EQ(ticker->ticks, 4);
  ticker->StopCoroutine("Tick");
  sim.Step();
  EXPECT_EQ(ticker->ticks, 5);
  ticker->StopCoroutine(other);
  sim.Step();
  EXPECT_EQ(ticker->ticks, 5);
}

TEST_F(RoutineTest, WaitForSecondsUsesScaledTime) {
  struct Case {
    float timeScale;
    int framesToEnd;  // 1 s of scaled time at 60 fps
  };
  // At scale 10 each frame of 1/60 s counts as 10/60 s, so 1 s of scaled time takes 6 frames.
  for (Case c : {Case{1.0f, 60}, Case{10.0f, 6}}) {
    // A world for each case lets elapsed time and time scale start afresh.
    testkit::SimulatedWorld local;
    auto* t = GameObject::Create("T")->AddComponent<Ticker>();
    engine::Time::SetTimeScale(c.timeScale);
    t->StartCoroutine(t->WaitThenFinish(1.0f));
    // Stops one frame short to show that the wait does not end early.
    local.Step(c.framesToEnd - 1);
    EXPECT_FALSE(t->finished) << c.timeScale;
    local.Step();
    EXPECT_TRUE(t->finished) << c.timeScale;
    EXPECT_NEAR(local.World().GetTime().UnscaledTime(), c.framesToEnd / 60.0, 1e-6);
  }
}

TEST_F(RoutineTest, ZeroWaitStillWaitsAFrame) {
  ticker->StartCoroutine(ticker->WaitThenFinish(0));
  EXPECT_FALSE(ticker->finished);
  sim.Step();
  EXPECT_TRUE(ticker->finished);
}

TEST_F(RoutineTest, AwaitsANestedRoutine) {
  ticker->StartCoroutine(ticker->Outer());
  // The first half of Inner already runs inside the start call, reached through Outer.
  EXPECT_EQ(ticker->ticks, 10);
  sim.Step();
  EXPECT_EQ(ticker->ticks, 20);
  // Outer goes on in the same frame in which Inner ends; nesting costs no extra frame.
  EXPECT_TRUE(ticker->finished);
  EXPECT_EQ(sim.World().Routines().Count(), 0u);
}

TEST_F(RoutineTest, WaitUntilAndPhysicsStep) {
  bool open = false;
  int stage = 0;
  struct Waiter : engine::Component {};
  auto* waiter = go->AddComponent<Waiter>();
  // The captures live in the lambda object and not in the coroutine frame, so the lambda has to
  // stay alive while its routine can still resume.
  auto body = [&]() -> Routine {
    co_await engine::WaitUntil([&] { return open; });
    stage = 1;
    co_await engine::WaitForPhysicsStep();
    stage = 2;
  };
  waiter->StartCoroutine(body());
  sim.Step(3);
  EXPECT_EQ(stage, 0);
  open = true;
  sim.Step();
  EXPECT_EQ(stage, 1);
  // The next physics step need not fall in the very next frame, hence a bound of 3 frames.
  sim.StepUntil([&] { return stage == 2; }, 3);
  EXPECT_EQ(stage, 2);
}

TEST_F(RoutineTest, RoutineResumedAfterThePhysicsStepReadsTheStepsDeltaTime) {
  std::vector<float> deltas;
  auto body = [&]() -> Routine {
    for (int i = 0; i < 3; ++i) {
      co_await engine::WaitForPhysicsStep();
      deltas.push_back(engine::Time::DeltaTime());
    }
    co_await engine::NextFrame();
    deltas.push_back(engine::Time::DeltaTime());
  };
  ticker->StartCoroutine(body());
  sim.Step(6);
  // Three values are read after physics steps and one after an ordinary frame wait.
  ASSERT_EQ(deltas.size(), 4u);
  EXPECT_FLOAT_EQ(deltas[0], engine::Time::FixedDeltaTime());
  EXPECT_FLOAT_EQ(deltas[2], engine::Time::FixedDeltaTime());
  EXPECT_FLOAT_EQ(deltas[3], 1.0f / 60);  // back in the frame
}

TEST_F(RoutineTest, StoppingItselfWhileRunningIsSafe) {
  struct SelfStopper : engine::Component {
    int steps = 0;
    Routine Body() {
      ++steps;
      // The routine is stopped while it is on the call stack. It still runs on to its next wait
      // but is not resumed from there, so steps stays at 1.
      StopCoroutine("Self");
      co_await engine::NextFrame();
      ++steps;
    }
  };
  auto* s = go->AddComponent<SelfStopper>();
  s->StartCoroutine(s->Body(), "Self");
  sim.Step(2);
  EXPECT_EQ(s->steps, 1);
}

}  // namespace
