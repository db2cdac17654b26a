/*
 * Tests who holds the master role in a room and what follows from it. The fixture brings three
 * clients into one room and one scene, then each test hands the role over, drops the master or
 * tries a forbidden hand-over. Results are read from the recorded notices and from the crates,
 * whose state only the current master may write. The flush tests freeze one client's frames to
 * show that Flush alone gets queued messages out.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/platform/room/client/OnlineRoomTest.h"

namespace platform::room::testing {
namespace {

using protocol::RpcTarget;

// Three members, A (actor 1) the master, all in "Arena", whose crates the master streams.
class MasterClientTest : public OnlineRoomTest {
 protected:
  // The first client creates the room and the others join one by one, so members[i] is actor i +
  // 1. Scene syncing is switched on before anyone enters, and only the master loads the level; the
  // others must follow it.
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      members.push_back(&AddClient());
      members.back()->Client().SetAutomaticallySyncScene(true);
      ASSERT_TRUE(Connect(*members[i]) && (i == 0 ? CreateRoom(*members[i]) : JoinRandom(*members[i])));
    }
    members[0]->In([&] { members[0]->Client().LoadLevel("Arena"); });
    ASSERT_TRUE(StepUntil([&] {
      for (ClientWorld* m : members) {
        // Waits for the scene and the full player list on each client, as the tests look up crates
        // and actors without further checks.
        if (m->FindScene("Crate A") == nullptr || m->Client().PlayerList().size() != 3) return false;
      }
      return true;
    }));
  }
  // Looks the crate up anew on each call. It dereferences the result, so the member must have
  // Arena loaded.
  StateProbe& Crate(int member) { return *members[member]->FindScene("Crate A")->GetComponent<StateProbe>(); }

  std::vector<ClientWorld*> members;
};

TEST_F(MasterClientTest, AHandOverSwitchesTheMasterEverywhereAndWithItTheWriterOfSceneObjects) {
  RoomPlayer b = members[0]->Client().PlayerByActorNumber(2);
  ASSERT_TRUE(members[0]->Client().SetMasterClient(b));
  // The old master waits for the notice as well, since the role checks below read each client's
  // own view of the room.
  ASSERT_TRUE(StepUntil([&] {
    for (ClientWorld* m : members) {
      if (!m->Notices().Has("master 2")) return false;
    }
    return true;
  }));
  EXPECT_FALSE(members[0]->Client().IsMasterClient());
  EXPECT_TRUE(members[1]->Client().IsMasterClient());
  EXPECT_FALSE(members[0]->FindScene("Crate A")->IsMine());
  EXPECT_TRUE(members[1]->FindScene("Crate A")->IsMine());

  // Counted after the switch, so writes from before the hand-over do not blur the comparison.
  int oldWriter = Crate(0).writes;
  int newWriter = Crate(1).writes;
  Crate(1).counter = 12;
  ASSERT_TRUE(StepUntil([&] { return Crate(0).counter == 12 && Crate(2).counter == 12; }));
  // Extra frames give the old master time to write if it still would; its count must stand still
  // while the new master adds at least 3.
  StepFrames(30);
  EXPECT_EQ(Crate(0).writes, oldWriter);
  EXPECT_GE(Crate(1).writes - newWriter, 3);
}

TEST_F(MasterClientTest, AHandOverFlushedAsTheAppPausesReachesTheOthersWithoutAnotherFrame) {
  ClientWorld& a = *members[0];
  ASSERT_TRUE(a.Client().SetMasterClient(a.Client().PlayerByActorNumber(2)));
  a.Client().Flush();
  bool switched = false;
  // Only the other clients advance here, so the hand-over must already have left with Flush. The
  // round limit makes a lost message fail the test instead of looping forever.
  for (int round = 0; round < 200 && !switched; ++round) {
    PumpWithout(a, 1);
    switched = members[1]->Notices().Has("master 2") && members[2]->Notices().Has("master 2");
  }
  EXPECT_TRUE(switched);
}

TEST_F(MasterClientTest, WhenTheMasterLeavesTheLowestActorLeftTakesOver) {
  members[0]->Client().Disconnect();
  ASSERT_TRUE(StepUntil(
      [&] { return members[1]->Notices().Has("master 2") && members[2]->Notices().Has("master 2"); }));
  for (int m : {1, 2}) {
    // Has returned true for both notices, and the list is in order of arrival, so comparing the
    // two positions compares the times.
    const std::vector<std::string>& notices = members[m]->Notices().notices;
    auto left = std::find(notices.begin(), notices.end(), "left 1");
    auto master = std::find(notices.begin(), notices.end(), "master 2");
    EXPECT_LT(left, master) << "the leave notice comes first";
  }
  EXPECT_TRUE(members[1]->Client().IsMasterClient());
  EXPECT_EQ(members[2]->Client().MasterClient().ActorNumber(), 2);
}

TEST_F(MasterClientTest, OnlyTheMasterHandsTheRoleOver) {
  engine::LogCapture log;
  EXPECT_FALSE(members[1]->Client().SetMasterClient(members[1]->Client().PlayerByActorNumber(3)));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SetMasterClient refused: not the master client"));
  // A default RoomPlayer stands for nobody in the room, and even the master cannot hand the role
  // to it.
  EXPECT_FALSE(members[0]->Client().SetMasterClient(RoomPlayer()));
}

using FlushTest = OnlineRoomTest;

TEST_F(FlushTest, FlushSendsWhatIsQueuedWithoutWaitingForTheNextFrame) {
  auto members = MakeRoom(2);
  ClientWorld& a = *members[0];
  ClientWorld& b = *members[1];
  NetworkView* view = a.CreateProbe();
  ASSERT_NE(view, nullptr);
  int32_t id = view->ViewId();
  ASSERT_TRUE(StepUntil([&] { return b.FindView(id) != nullptr; }));

  // The app is going to the background: A runs no more frames.
  ASSERT_TRUE(view->Rpc("Ping", RpcTarget::Others, int32_t{1}));
  // Twenty rounds without A show that the call does not arrive by itself, so a later arrival is
  // the work of Flush.
  PumpWithout(a, 20);
  EXPECT_EQ(b.Find<Probe>(id)->Count("Ping"), 0) << "queued, not sent";
  a.Client().Flush();
  bool arrived = false;
  for (int round = 0; round < 200 && !arrived; ++round) {
    PumpWithout(a, 1);
    arrived = b.Find<Probe>(id)->Count("Ping") == 1;
  }
  EXPECT_TRUE(arrived);
}

}  // namespace
}  // namespace platform::room::testing
