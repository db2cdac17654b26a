/*
 * Checks how an owner's fields are streamed at a steady rate to the copies on other clients. The
 * tests set fields on the owner's StateProbe, step the worlds, and look at the copy's fields and
 * at both sides' read and write counters. Two of them disturb the receiving side, one with a
 * component that reads the wrong kinds and one by removing the copy, to see that the damage stays
 * local.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/platform/room/client/OnlineRoomTest.h"

namespace platform::room::testing {
namespace {

using protocol::Value;

// A (the owner) and B; A has created a probe and B holds its copy.
class StateStreamTest : public OnlineRoomTest {
 protected:
  void MakeRoomWithProbe() {
    members = MakeRoom(2);
    NetworkView* view = members[0]->CreateProbe();
    ASSERT_NE(view, nullptr);
    probeId = view->ViewId();
    ASSERT_TRUE(StepUntil([&] { return members[1]->FindView(probeId) != nullptr; }));
  }
  StateProbe& Owner() { return *members[0]->Find<StateProbe>(probeId); }
  StateProbe& Copy() { return *members[1]->Find<StateProbe>(probeId); }

  std::vector<ClientWorld*> members;
  int32_t probeId = 0;
};

TEST_F(StateStreamTest, TheOwnerWritesTenTimesASecondAndTheCopyReadsTheFieldsInOrder) {
  MakeRoomWithProbe();
  Owner().counter = 41;
  Owner().speed = 2.5f;
  Owner().label = "ready";
  // The label is the last field read, so once it shows, counter and speed from the same stream are
  // in as well.
  ASSERT_TRUE(StepUntil([&] { return Copy().label == "ready"; }));
  EXPECT_EQ(Copy().counter, 41);
  EXPECT_EQ(Copy().speed, 2.5f);
  EXPECT_FALSE(Copy().readFailed);

  int writes = Owner().writes;
  int reads = Copy().reads;
  StepFrames(60);  // one second of simulated frames
  // One write every 6 frames makes 10 in 60. The copy's count may differ by one, because a stream
  // can be under way at either end of the window.
  EXPECT_EQ(Owner().writes - writes, 10);
  EXPECT_NEAR(Copy().reads - reads, 10, 1);
  EXPECT_EQ(Copy().writes, 0) << "only the owner writes";
  EXPECT_EQ(Owner().reads, 0) << "the owner never reads its own object";
}

TEST_F(StateStreamTest, AReadOfTheWrongKindStopsThatReadButNotTheNextObservedItem) {
  // B's template reads the probe's stream as (int, int, text).
  ClientWorld& a = AddClient();
  ClientWorld& b = AddClient();
  // The template must be replaced before A's probe reaches B, since B builds its copy from it. The
  // order of the Observe calls numbers the items: the misreading probe is item 0, as in the log
  // line expected below, and the transform follows.
  b.World().Templates().Register(ClientWorld::kProbeTemplate, [] {
    engine::GameObject* probe = engine::GameObject::Create("Probe");
    auto* view = probe->AddComponent<NetworkView>();
    probe->AddComponent<Probe>();
    view->Observe(*probe->AddComponent<MisreadingProbe>());
    view->ObserveTransform(probe->GetTransform());
    return probe;
  });
  ASSERT_TRUE(Connect(a) && CreateRoom(a) && Connect(b) && JoinRandom(b));
  NetworkView* view = a.CreateProbe();
  ASSERT_NE(view, nullptr);
  auto* owner = view->GetComponent<StateProbe>();
  owner->counter = 9;
  owner->speed = 4.0f;
  owner->label = "never read";
  view->GetTransform().SetLocalPosition({3, 0, 0});

  engine::LogCapture log;
  ASSERT_TRUE(StepUntil([&] {
    // The copy is missing until the creation arrives. Its counter then becomes 9 although the read
    // fails, because the first field has the right kind.
    auto* copy = b.Find<MisreadingProbe>(view->ViewId());
    return copy != nullptr && copy->counter == 9;
  }));
  auto* copy = b.Find<MisreadingProbe>(view->ViewId());
  EXPECT_TRUE(copy->readFailed);
  // The float 4.0 is refused as an int and speed keeps its default. The label stays empty too: its
  // kind would fit, but it comes after the failed read.
  EXPECT_EQ(copy->speed, 0.0f);
  EXPECT_EQ(copy->label, "");
  ASSERT_TRUE(StepUntil([&] { return copy->GetTransform().LocalPosition() == engine::Vector3(3, 0, 0); }))
      << "the transform after the misread item still arrives";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "item 0: a value of the wrong kind stopped the read"));
}

TEST_F(StateStreamTest, StreamsForAViewThisClientDoesNotHaveAreDroppedQuietly) {
  MakeRoomWithProbe();
  engine::GameObject* copy = members[1]->FindView(probeId)->ObjectRoot();
  // Destroying through the engine instead of the room client leaves A's probe alone, so A goes on
  // streaming to a view that B lacks.
  members[1]->In([&] { engine::Destroy(copy); });  // gone here only, as before a creation arrives
  members[1]->Frame();
  ASSERT_EQ(members[1]->FindView(probeId), nullptr);

  engine::LogCapture log;
  int writes = Owner().writes;
  StepFrames(30);
  // About 5 writes fall into 30 frames, and 4 allows for where the window starts. Without this
  // check a quiet log could just mean that nothing was sent.
  EXPECT_GE(Owner().writes - writes, 4);
  for (const engine::LogLine& line : log.Lines()) EXPECT_NE(line.tag, "room") << line.message;
}

}  // namespace
}  // namespace platform::room::testing
