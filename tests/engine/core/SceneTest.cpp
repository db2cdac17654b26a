/*
 * Covers scene loading and the rules for which world is current. Registered builders create each
 * scene's objects, whose recorders write to the same trace as the loaded listener, so the order of
 * events can be read from one list. LoadScene only files a request, and the switch happens while
 * the next frame is stepped. The world tests use bare worlds to check which is current while they
 * coexist, run frames and are destroyed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/engine/core/Recorder.h"

using engine::GameObject;
using engine::Handle;
using testing::ElementsAre;

namespace {

class SceneTest : public testing::Test {
 protected:
  void SetUp() override {
    auto& scenes = sim.World().Scenes();
    scenes.Register("First", [this] {
      GameObject::Create("FirstThing")->AddComponent<enginetest::Recorder>(trace, "f");
    });
    scenes.Register("Second", [this] {
      GameObject::Create("SecondThing")->AddComponent<enginetest::Recorder>(trace, "s");
    });
    scenes.AddLoadedListener([this](const std::string& name) { trace.Add("loaded " + name); });
  }
  testkit::Trace trace;  // outlives the world, whose teardown still records
  testkit::SimulatedWorld sim;
};

TEST_F(SceneTest, LoadKeepsMarkedObjectsAndDestroysTheRest) {
  auto& scenes = sim.World().Scenes();
  scenes.LoadScene("First");
  sim.Step();
  // A handle turns false once its object is destroyed, so it can still be tested after the load,
  // when a raw pointer would dangle.
  Handle<GameObject> first = sim.World().Find("FirstThing");
  GameObject* keeper = GameObject::Create("Keeper");
  GameObject* keeperChild = GameObject::Create("KeeperChild");
  keeperChild->GetTransform().SetParent(&keeper->GetTransform());
  engine::DontDestroyOnLoad(keeperChild);  // marks the root
  Handle<GameObject> loose = GameObject::Create("Loose");

  scenes.LoadScene("Second");
  EXPECT_TRUE(first);  // at the end of the frame
  sim.Step();
  EXPECT_FALSE(first);
  EXPECT_FALSE(loose);
  // Only the child was passed to DontDestroyOnLoad, yet its parent survives as well, because the
  // mark applies to the whole tree.
  EXPECT_NE(sim.World().Find("Keeper"), nullptr);
  EXPECT_NE(sim.World().Find("KeeperChild"), nullptr);
  EXPECT_NE(sim.World().Find("SecondThing"), nullptr);
  EXPECT_EQ(scenes.ActiveSceneName(), "Second");
}

TEST_F(SceneTest, LoadedEventComesAfterCreationAndBeforeStart) {
  sim.World().Scenes().LoadScene("First");
  sim.Step();
  EXPECT_THAT(trace.lines, ElementsAre("f.Awake", "f.OnEnable", "loaded First"));
  // The objects are created at the end of the frame, too late for that frame's Start, so Start
  // opens the lines of the next one.
  trace.Clear();
  sim.Step();
  EXPECT_EQ(trace.lines.front(), "f.Start");
}

TEST_F(SceneTest, AsyncLoadCompletesLater) {
  auto operation = sim.World().Scenes().LoadSceneAsync("First");
  sim.Step();
  // A plain load is done after one step; the asynchronous one is still pending then and finishes
  // in the second.
  EXPECT_FALSE(operation->isDone);
  EXPECT_EQ(sim.World().Find("FirstThing"), nullptr);
  sim.Step();
  EXPECT_TRUE(operation->isDone);
  EXPECT_NE(sim.World().Find("FirstThing"), nullptr);
}

TEST_F(SceneTest, UnknownSceneLogsAndChangesNothing) {
  auto& scenes = sim.World().Scenes();
  scenes.LoadScene("First");
  sim.Step();
  engine::LogCapture log;
  scenes.LoadScene("PracticeScene");
  sim.Step();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PracticeScene"));
  EXPECT_EQ(scenes.ActiveSceneName(), "First");
  // An unknown name must be turned down before the old scene's objects are destroyed.
  EXPECT_NE(sim.World().Find("FirstThing"), nullptr);
}

}  // namespace

namespace {

TEST(WorldTest, EachWorldIsCurrentWhileItRunsAFrame) {
  struct Probe : engine::Component {
    engine::World* seen = nullptr;
    void Update() override { seen = &engine::World::Current(); }
  };
  engine::World first;
  Probe* a = GameObject::Create("A")->AddComponent<Probe>();
  // A new world becomes the current one at once, so A was created in the first world and B goes
  // into the second.
  engine::World second;
  Probe* b = GameObject::Create("B")->AddComponent<Probe>();
  // The second world is current here, so the first has to make itself current for the length of
  // its own frame.
  first.RunFrame();
  second.RunFrame();
  EXPECT_EQ(a->seen, &first);
  EXPECT_EQ(b->seen, &second);
  {
    engine::World::CurrentScope scope(first);
    EXPECT_EQ(&engine::World::Current(), &first);
  }
  // The end of the scope restores the world that was current before it.
  EXPECT_EQ(&engine::World::Current(), &second);
}

}  // namespace

namespace {

TEST_F(SceneTest, LoadedListenersRunByOrderThenByAddition) {
  auto& scenes = sim.World().Scenes();
  scenes.AddLoadedListener([this](const std::string&) { trace.Add("late"); }, 10);
  scenes.AddLoadedListener([this](const std::string&) { trace.Add("early"); }, -100);
  scenes.LoadScene("First");
  sim.Step();
  // The fixture's listener gave no order and runs between -100 and 10, even though it was added
  // before both of the others.
  EXPECT_THAT(trace.lines, ElementsAre("f.Awake", "f.OnEnable", "early", "loaded First", "late"));
}

TEST(WorldTest, DestroyingWorldsOutOfOrderLeavesALiveOneCurrent) {
  auto first = std::make_unique<engine::World>();
  auto second = std::make_unique<engine::World>();
  auto third = std::make_unique<engine::World>();
  // Removes a world that is not current. When the third ends next, the choice must fall back to
  // the first and not to this destroyed one.
  second.reset();
  third.reset();
  EXPECT_EQ(engine::World::CurrentOrNull(), first.get());
  first.reset();
  EXPECT_EQ(engine::World::CurrentOrNull(), nullptr);
}

}  // namespace
