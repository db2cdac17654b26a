/*
 * Pins down the order in which the world calls its components, and what happens when objects are
 * switched, destroyed or added in the middle of it. Recorder components write each callback into a
 * shared trace; a test steps the world, compares the trace and clears it before the next stage.
 * Handles show when an object is really gone. The last part runs one parameterised test over
 * callbacks that add components while their own object is being shut down, where a loop over a
 * changing list could break.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "tests/engine/core/Recorder.h"

using engine::GameObject;
using engine::Handle;
using enginetest::Recorder;
using testing::ElementsAre;

namespace {

// Whether a physics step falls in a frame depends on the time elapsed so far. Tests that care
// about other callbacks drop those lines so they need not count frames.
std::vector<std::string> WithoutPhysics(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const auto& line : lines) {
    if (!line.ends_with(".FixedUpdate")) out.push_back(line);
  }
  return out;
}

class LifecycleTest : public testing::Test {
 protected:
  testkit::Trace trace;  // outlives the world, whose teardown still records
  testkit::SimulatedWorld sim;
};

TEST_F(LifecycleTest, CallbackOrderThroughFirstFrames) {
  GameObject* go = GameObject::Create("A");
  // On an active object AddComponent itself runs Awake and OnEnable, before any frame. Start waits
  // for the next step.
  go->AddComponent<Recorder>(trace, "a");
  EXPECT_THAT(trace.lines, ElementsAre("a.Awake", "a.OnEnable"));
  trace.Clear();

  sim.Step();  // 1/60 s: no physics step is due yet
  EXPECT_THAT(trace.lines, ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
  trace.Clear();

  sim.Step();  // 2/60 s: the first 0.02 s physics step falls in this frame
  EXPECT_THAT(trace.lines, ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, ExecutionOrderOverridesAddOrder) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Recorder>(trace, "late", 10);
  go->AddComponent<Recorder>(trace, "first", -5);
  // Without an order given, the component falls between -5 and 10.
  go->AddComponent<Recorder>(trace, "plain");
  // The first frame also holds the Start calls, so it is run and cleared before the frame that is
  // checked.
  sim.Step();
  trace.Clear();
  sim.Step();
  std::vector<std::string> updates;
  for (auto& line : trace.lines) {
    if (line.ends_with(".Update")) updates.push_back(line);
  }
  EXPECT_THAT(updates, ElementsAre("first.Update", "plain.Update", "late.Update"));
}

TEST_F(LifecycleTest, BatchAwakesEverythingBeforeAnyStart) {
  auto& world = sim.World();
  world.Templates().Register("Prefabs/Pair", [&] {
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<Recorder>(trace, "root");
    GameObject* child = GameObject::Create("Child");
    child->GetTransform().SetParent(&root->GetTransform());
    child->AddComponent<Recorder>(trace, "child");
    // Marks the end of the builder. It comes first in the trace because, inside Instantiate, Awake
    // is held back until the whole tree exists, unlike a plain AddComponent.
    trace.Add("built");
    return root;
  });
  world.Templates().Instantiate("Prefabs/Pair", {1, 2, 3});
  EXPECT_THAT(trace.lines,
              ElementsAre("built", "root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"));
  trace.Clear();
  sim.Step();
  // Each phase finishes for both objects before the next one begins, so a Start can rely on every
  // Awake of the batch.
  EXPECT_THAT(trace.lines, ElementsAre("root.Start", "child.Start", "root.Update", "child.Update",
                                       "root.LateUpdate", "child.LateUpdate"));
}

TEST_F(LifecycleTest, InstantiatePlacesTheCopyBeforeAwake) {
  struct Probe : engine::Component {
    engine::Vector3 seen;
    // Keeps the position as Awake sees it; reading it after Instantiate would not tell whether it
    // was set in time.
    void Awake() override { seen = GetTransform().Position(); }
  };
  auto& world = sim.World();
  world.Templates().Register("Prefabs/Probe", [] {
    GameObject* go = GameObject::Create("Probe");
    go->AddComponent<Probe>();
    return go;
  });
  GameObject* copy = world.Templates().Instantiate("Prefabs/Probe", {4, 5, 6});
  EXPECT_EQ(copy->GetComponent<Probe>()->seen, engine::Vector3(4, 5, 6));
  // An unregistered name gives null.
  EXPECT_EQ(world.Templates().Instantiate("Prefabs/Missing"), nullptr);
}

TEST_F(LifecycleTest, DestroyedObjectGetsNoMoreCallbacksAndHandlesReadNull) {
  // The killer runs first in every phase and destroys the target in its Update.
  struct Killer : engine::Component {
    Handle<GameObject> target;
    bool armed = false;
    int ExecutionOrder() const override { return -1; }
    void Update() override {
      // Stays armed after the kill, so in the following frame the handle reads null and Destroy is
      // called with null, which must do nothing.
      if (armed) engine::Destroy(target.Get());
    }
  };
  GameObject* go = GameObject::Create("Doomed");
  auto* recorder = go->AddComponent<Recorder>(trace, "d");
  GameObject* child = GameObject::Create("Child");
  child->GetTransform().SetParent(&go->GetTransform());
  child->AddComponent<Recorder>(trace, "child");
  auto* killer = GameObject::Create("Killer")->AddComponent<Killer>();
  killer->target = go;
  Handle<GameObject> handle = go;
  Handle<GameObject> childHandle = child;
  Handle<Recorder> componentHandle = recorder;
  // A frame with the killer unarmed lets both targets start, so the next trace holds only what the
  // destruction causes.
  sim.Step();
  trace.Clear();

  killer->armed = true;
  sim.Step();
  // The child goes before its parent, and each gets OnDisable before OnDestroy. There is no Update
  // or LateUpdate, because the killer's Update ran ahead of theirs in the same frame.
  EXPECT_THAT(WithoutPhysics(trace.lines),
              ElementsAre("child.OnDisable", "child.OnDestroy", "d.OnDisable", "d.OnDestroy"));
  EXPECT_FALSE(handle);
  EXPECT_FALSE(childHandle);
  EXPECT_FALSE(componentHandle);
  trace.Clear();
  sim.Step();
  EXPECT_THAT(trace.lines, testing::IsEmpty());
}

TEST_F(LifecycleTest, DestroyCallbacksAndDeferral) {
  GameObject* go = GameObject::Create("Doomed");
  go->AddComponent<Recorder>(trace, "d");
  Handle<GameObject> handle = go;
  sim.Step();
  trace.Clear();
  engine::Destroy(go);
  EXPECT_TRUE(handle);  // deferred to the end of the frame
  // The two checks differ between Destroy and the end of the frame: the handle still leads to the
  // object, but IsAlive already says it is doomed.
  EXPECT_FALSE(handle.IsAlive());
  // The trace shows no Update for this frame, so a doomed object is skipped even before it is
  // removed.
  sim.Step();
  EXPECT_THAT(trace.lines, ElementsAre("d.OnDisable", "d.OnDestroy"));
  EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DelayedDestroy) {
  Handle<GameObject> handle = GameObject::Create("Later");
  engine::Destroy(handle.Get(), 0.5f);
  sim.StepSeconds(0.45f);
  EXPECT_TRUE(handle);
  // Now at 0.55 s, past the 0.5 s delay.
  sim.StepSeconds(0.1f);
  EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, InactiveObjectIsAwokenWhenFirstActivated) {
  GameObject* go = GameObject::Create("Sleeper");
  // Has to come before AddComponent, which would otherwise wake the components at once.
  go->SetActive(false);
  auto* recorder = go->AddComponent<Recorder>(trace, "s");
  auto* disabled = go->AddComponent<Recorder>(trace, "off");
  disabled->SetEnabled(false);
  sim.Step();
  EXPECT_THAT(trace.lines, testing::IsEmpty());
  go->SetActive(true);
  // Awake depends only on the object being active, OnEnable also on the component. The disabled
  // one is therefore woken but not enabled.
  EXPECT_THAT(trace.lines, ElementsAre("s.Awake", "s.OnEnable", "off.Awake"));
  trace.Clear();
  sim.Step();
  EXPECT_THAT(WithoutPhysics(trace.lines), ElementsAre("s.Start", "s.Update", "s.LateUpdate"));
  EXPECT_EQ(recorder->updates, 1);
  EXPECT_EQ(disabled->updates, 0);
}

TEST_F(LifecycleTest, ComponentWaitingToStartStartsOnceEnabledOrActivated) {
  GameObject* go = GameObject::Create("Late");
  auto* disabled = go->AddComponent<Recorder>(trace, "off");
  // Awake and OnEnable have already run; what is still due is Start, which is held back while the
  // component is off.
  disabled->SetEnabled(false);
  GameObject* sleeper = GameObject::Create("Sleeper");
  auto* asleep = sleeper->AddComponent<Recorder>(trace, "asleep");
  sleeper->SetActive(false);  // before its first frame
  asleep->SetEnabled(false);
  // Several frames pass so that a component waiting for Start has the chance to be wrongly started
  // or forgotten.
  sim.Step(3);
  EXPECT_EQ(disabled->updates, 0);
  trace.Clear();

  disabled->SetEnabled(true);
  asleep->SetEnabled(true);  // on an inactive object: it waits for the object
  sim.Step();
  EXPECT_THAT(WithoutPhysics(trace.lines),
              ElementsAre("off.OnEnable", "off.Start", "off.Update", "off.LateUpdate"));
  trace.Clear();
  sleeper->SetActive(true);
  sim.Step();
  // Only asleep gets a Start, since off had its own in the frame before. In Update and LateUpdate
  // off still leads, as it was created first.
  EXPECT_THAT(WithoutPhysics(trace.lines),
              ElementsAre("asleep.OnEnable", "asleep.Start", "off.Update", "asleep.Update", "off.LateUpdate",
                          "asleep.LateUpdate"));
  EXPECT_EQ(asleep->updates, 1);
}

TEST_F(LifecycleTest, HooksAddedOrRemovedByAHookTakeEffectFromTheNextPhase) {
  auto& world = sim.World();
  std::vector<std::string> ran;
  // Zero stands for "already removed", so the first hook makes its changes just once.
  int second = 0;
  world.AddFrameHook(engine::FramePhase::AfterFrame, [&] {
    ran.push_back("first");
    if (second != 0) {
      world.RemoveFrameHook(second);
      second = 0;
      world.AddFrameHook(engine::FramePhase::AfterFrame, [&] { ran.push_back("added"); });
    }
  });
  second = world.AddFrameHook(engine::FramePhase::AfterFrame, [&] { ran.push_back("second"); });
  sim.Step(2);
  // In frame 1 the first hook removes the second before its turn, so "second" never appears. The
  // hook added in that frame waits until frame 2, which gives first, then first and added.
  EXPECT_THAT(ran, ElementsAre("first", "first", "added"));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildren) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C");
  child->GetTransform().SetParent(&parent->GetTransform());
  child->AddComponent<Recorder>(trace, "c");
  sim.Step();
  trace.Clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  // The child's own flag is untouched, which lets it come back when the parent does.
  EXPECT_TRUE(child->ActiveSelf());
  sim.Step();
  parent->SetActive(true);
  // Coming back brings only OnEnable: Awake and Start are not repeated.
  EXPECT_THAT(trace.lines, ElementsAre("c.OnDisable", "c.OnEnable"));
}

TEST_F(LifecycleTest, LookUps) {
  struct Base : engine::Component {};
  struct Derived : Base {};
  GameObject* root = GameObject::Create("Root");
  GameObject* mid = GameObject::Create("Mid");
  GameObject* leaf = GameObject::Create("Leaf");
  mid->GetTransform().SetParent(&root->GetTransform());
  leaf->GetTransform().SetParent(&mid->GetTransform());
  auto* derived = mid->AddComponent<Derived>();
  leaf->SetTag("Player");

  EXPECT_EQ(mid->GetComponent<Base>(), derived);
  EXPECT_EQ(leaf->GetComponentInParent<Base>(), derived);
  EXPECT_EQ(root->GetComponentInChildren<Derived>(), derived);
  // Paths are relative to the transform searched and leave out its own name.
  EXPECT_EQ(root->GetTransform().Find("Mid/Leaf"), &leaf->GetTransform());
  EXPECT_EQ(root->GetTransform().Find("Mid/Nope"), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<Base>(), derived);
  EXPECT_EQ(sim.World().FindGameObjectsWithTag("Player"), std::vector<GameObject*>{leaf});
  // Hides the component from the searches that skip inactive objects; passing true to
  // GetComponentInChildren includes them.
  mid->SetActive(false);
  EXPECT_EQ(engine::FindObjectOfType<Base>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Derived>(true), derived);
}

TEST_F(LifecycleTest, ComponentDestroyKeepsTheObject) {
  GameObject* go = GameObject::Create("Keep");
  auto* recorder = go->AddComponent<Recorder>(trace, "r");
  Handle<Recorder> handle = recorder;
  sim.Step();
  engine::Destroy(recorder);
  // Look-ups stop finding the component right after Destroy, ahead of its removal during the next
  // step.
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  sim.Step();
  EXPECT_FALSE(handle);
  EXPECT_EQ(go->Components().size(), 0u);
}

// ---- callbacks that change the world while the loop that runs them goes on ----

// Runs a test's reaction from OnDisable or OnDestroy.
class Reactor : public engine::Component {
 public:
  // Either may stay empty; the callbacks test for that, since calling an empty std::function
  // throws.
  std::function<void(Reactor&)> onDisable, onDestroy;

 protected:
  void OnDisable() override {
    if (onDisable) onDisable(*this);
  }
  void OnDestroy() override {
    if (onDestroy) onDestroy(*this);
  }
};

// DestroyParent ends the object through its parent, so the shutdown reaches it from a walk over
// the hierarchy.
enum class Ending { Deactivate, Destroy, DestroyParent };
enum class Hook { OnDisable, OnDestroy };

struct WorldChangeCase {
  const char* name;
  Ending ending;
  Hook hook;
  // What the callback does; it returns the object it added a component to.
  std::function<GameObject*(Reactor&, testkit::Trace&)> change;
  bool addedLives;  // the added component survives the ending
};

// Grows the component list of the very object whose callbacks are being run.
GameObject* AddToOwnObject(Reactor& self, testkit::Trace& trace) {
  self.GetGameObject().AddComponent<Recorder>(trace, "added");
  return &self.GetGameObject();
}

// The new object has no tie to the dying one and must outlive it.
GameObject* AddToNewObject(Reactor&, testkit::Trace& trace) {
  GameObject* made = GameObject::Create("Made");
  made->AddComponent<Recorder>(trace, "added");
  return made;
}

// The new child hangs below an object that is going away, so on destruction it has to go too.
GameObject* AddToNewChild(Reactor& self, testkit::Trace& trace) {
  GameObject* made = GameObject::Create("Child");
  made->GetTransform().SetParent(&self.GetTransform());
  made->AddComponent<Recorder>(trace, "added");
  return made;
}

// WithParamInterface only adds GetParam. TestWithParam would bring in testing::Test a second time,
// next to the one from LifecycleTest.
class CallbacksChangeTheWorldTest : public LifecycleTest,
                                    public testing::WithParamInterface<WorldChangeCase> {};

TEST_P(CallbacksChangeTheWorldTest, AddingFromOnDisableOrOnDestroyNeverBreaksTheLoopThatRunsIt) {
  const WorldChangeCase& c = GetParam();
  GameObject* root = GameObject::Create("Root");
  GameObject* go = GameObject::Create("Doomed");
  go->GetTransform().SetParent(&root->GetTransform());
  auto* reactor = go->AddComponent<Reactor>();
  // Added after the reactor so that the object has another component to shut down besides the one
  // that reacts.
  go->AddComponent<Recorder>(trace, "sibling");
  Handle<GameObject> touched;
  auto react = [&](Reactor& self) {
    // The guard keeps the change from being made again while the touched object exists.
    if (!touched) touched = c.change(self, trace);
  };
  (c.hook == Hook::OnDisable ? reactor->onDisable : reactor->onDestroy) = react;
  sim.Step();
  trace.Clear();

  // Deactivation runs the callbacks inside this call, while both kinds of Destroy are deferred and
  // run them in the step below.
  if (c.ending == Ending::Deactivate) go->SetActive(false);
  if (c.ending == Ending::Destroy) engine::Destroy(go);
  if (c.ending == Ending::DestroyParent) engine::Destroy(root);
  sim.Step(3);  // the next frames walk the callback order: nothing dangles there

  EXPECT_EQ(static_cast<bool>(touched), c.addedLives);
  auto count = [&](const char* line) { return std::count(trace.lines.begin(), trace.lines.end(), line); };
  // Holds both for a component that was never woken (0 and 0) and for one that was woken and then
  // destroyed (1 and 1).
  if (!c.addedLives) {
    // Gone with the object: every callback it had is matched by its end.
    EXPECT_EQ(count("added.Awake"), count("added.OnDestroy"));
  } else if (c.ending == Ending::Deactivate && touched.Get() == go) {
    EXPECT_EQ(count("added.Awake"), 0);
    go->SetActive(true);  // added while its object went inactive: it wakes with it
    EXPECT_EQ(count("added.Awake"), 1);
  } else {
    // What remains are separate, active objects, which must have been picked up by the normal
    // frame loop within the three steps.
    EXPECT_GT(touched->GetComponent<Recorder>()->updates, 0);
  }
}

// The added component lives when its object is merely deactivated or is a separate one, and dies
// when it sits on or below a destroyed object. The last argument turns each name into part of the
// test's name, so names must be unique and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CallbacksChangeTheWorldTest,
    testing::Values(
        WorldChangeCase{"DeactivateAddsToItself", Ending::Deactivate, Hook::OnDisable, AddToOwnObject, true},
        WorldChangeCase{"DestroyDisableAddsToItself", Ending::Destroy, Hook::OnDisable, AddToOwnObject,
                        false},
        WorldChangeCase{"DestroyAddsToItself", Ending::Destroy, Hook::OnDestroy, AddToOwnObject, false},
        WorldChangeCase{"ParentDestroyAddsToItself", Ending::DestroyParent, Hook::OnDestroy, AddToOwnObject,
                        false},
        WorldChangeCase{"DestroyMakesAnObject", Ending::Destroy, Hook::OnDestroy, AddToNewObject, true},
        WorldChangeCase{"DisableMakesAnObject", Ending::Deactivate, Hook::OnDisable, AddToNewObject, true},
        WorldChangeCase{"DestroyGivesItselfAChild", Ending::Destroy, Hook::OnDestroy, AddToNewChild, false},
        WorldChangeCase{"ParentDestroyGivesAChild", Ending::DestroyParent, Hook::OnDisable, AddToNewChild,
                        false}),
    [](const testing::TestParamInfo<WorldChangeCase>& info) { return std::string(info.param.name); });

}  // namespace
