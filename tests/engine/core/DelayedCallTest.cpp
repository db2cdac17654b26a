/*
 * Checks calls that a component schedules by method name to run after a delay of simulated time.
 * Caller registers "Ring" in its constructor, and the tests schedule it with Invoke, step the
 * world and read the counter. A pending call does not depend on the component being enabled or its
 * object active, but it ends with the object.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/testkit/core/SimulatedWorld.h"

using engine::GameObject;

namespace {

class Caller : public engine::Component {
 public:
  int calls = 0;
  Caller() {
    RegisterMethod("Ring", [this] { ++calls; });
  }
};

class DelayedCallTest : public testing::Test {
 protected:
  // Members are initialised in order, so the world has to come before the object created in it.
  testkit::SimulatedWorld sim;
  GameObject* go = GameObject::Create("Caller");
  Caller* caller = go->AddComponent<Caller>();
};

TEST_F(DelayedCallTest, RunsOnceAfterTheDelay) {
  caller->Invoke("Ring", 0.5f);
  EXPECT_TRUE(caller->IsInvoking("Ring"));
  sim.StepSeconds(0.45f);
  EXPECT_EQ(caller->calls, 0);
  // Now at 0.55 s, just past the 0.5 s delay.
  sim.StepSeconds(0.1f);
  EXPECT_EQ(caller->calls, 1);
  EXPECT_FALSE(caller->IsInvoking());
  sim.StepSeconds(1);
  EXPECT_EQ(caller->calls, 1);
}

TEST_F(DelayedCallTest, SurvivesDisableAndDeactivation) {
  caller->Invoke("Ring", 0.1f);
  caller->SetEnabled(false);
  go->SetActive(false);
  sim.StepSeconds(0.2f);
  EXPECT_EQ(caller->calls, 1);
}

TEST_F(DelayedCallTest, CancelByName) {
  caller->Invoke("Ring", 0.1f);
  caller->CancelInvoke("Ring");
  sim.StepSeconds(0.2f);
  EXPECT_EQ(caller->calls, 0);
}

TEST_F(DelayedCallTest, EndsWithTheObject) {
  caller->Invoke("Ring", 0.1f);
  engine::Destroy(go);
  sim.StepSeconds(0.3f);
  // The caller is gone with its object, so its counter must not be read here.
  EXPECT_TRUE(sim.World().Objects().empty());
}

TEST_F(DelayedCallTest, UnknownMethodIsAnError) {
  engine::LogCapture log;
  caller->Invoke("Nope", 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Nope couldn't be called"));
  EXPECT_FALSE(caller->IsInvoking());
}

}  // namespace
