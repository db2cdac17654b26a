/*
 * Follows networked objects through their life: creation on one client, copies on the others,
 * buffered calls for late joiners, and removal by destruction or by the owner leaving. Each test
 * acts on one client inside its own world and steps all clients until the effect shows up on
 * another. Objects are matched between clients by view id, since each world holds its own copy.
 * Absence is checked after a fixed number of frames or at the moment of a notice.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/platform/room/client/OnlineRoomTest.h"

namespace platform::room::testing {
namespace {

using protocol::RpcTarget;
using protocol::Value;

using NetworkedObjectTest = OnlineRoomTest;

TEST_F(NetworkedObjectTest, ACreationReachesEveryClientWithItsPlaceOwnerAndData) {
  auto members = MakeRoom(2);
  // Instantiate runs inside the second client's world, because the new object is created in
  // whichever world is current.
  engine::GameObject* made = members[1]->In([&] {
    return members[1]->Client().Instantiate(ClientWorld::kProbeTemplate, {4, 0, -2},
                                            engine::Quaternion::Euler(0, 90, 0), 3,
                                            {Value(int32_t{7}), Value("red")});
  });
  ASSERT_NE(made, nullptr);
  NetworkView* mine = made->GetComponent<NetworkView>();
  // The second client is actor 2, and its first object has view id 2001; the same id must find the
  // copy on the other client.
  EXPECT_EQ(mine->ViewId(), 2001);
  EXPECT_TRUE(mine->IsMine());

  ASSERT_TRUE(StepUntil([&] { return members[0]->FindView(2001) != nullptr; }));
  NetworkView* copy = members[0]->FindView(2001);
  EXPECT_FALSE(copy->IsMine());
  // Ownership is compared with the player as the receiving client knows it, not with the creator's
  // own object.
  EXPECT_EQ(copy->Owner(), members[0]->Client().PlayerByActorNumber(2));
  EXPECT_TRUE(copy->Owner().IsInRoom());
  EXPECT_EQ(copy->Group(), 3);
  EXPECT_EQ(copy->InstantiationData(), (protocol::ValueArray{Value(int32_t{7}), Value("red")}));
  // Positions are compared approximately because they are floating-point values.
  EXPECT_TRUE(engine::Vector3::Approximately(copy->GetTransform().Position(), {4, 0, -2}));
}

TEST_F(NetworkedObjectTest, ALateJoinerGetsObjectsAndBufferedCallsUntilTheObjectIsDestroyed) {
  auto members = MakeRoom(1);
  ClientWorld& a = *members[0];
  NetworkView* view = a.CreateProbe();
  ASSERT_NE(view, nullptr);
  int32_t id = view->ViewId();
  // The values number the calls: 1, 2 and 4 use buffered targets and must reach the late joiner in
  // that order, while 3 is only for those present.
  ASSERT_TRUE(view->Rpc("Ping", RpcTarget::AllBuffered, int32_t{1}));
  ASSERT_TRUE(view->Rpc("Ping", RpcTarget::OthersBuffered, int32_t{2}));
  ASSERT_TRUE(view->Rpc("Ping", RpcTarget::Others, int32_t{3}));  // not kept
  ASSERT_TRUE(view->Rpc("Ping", RpcTarget::AllBufferedViaServer, int32_t{4}));

  ClientWorld& late = AddClient();
  ASSERT_TRUE(Connect(late) && JoinRandom(late));
  ASSERT_TRUE(StepUntil([&] {
    Probe* copy = late.Find<Probe>(id);
    // The calls may arrive after the object, so waiting for the copy alone would not be enough.
    return copy != nullptr && copy->calls.size() >= 3;
  }));
  // More frames after the third call would let a wrongly kept value 3 show up before the list is
  // compared.
  StepFrames(10);
  std::vector<int32_t> values;
  for (const Probe::Call& call : late.Find<Probe>(id)->calls) {
    values.push_back(call.value);
    // A replayed call must still carry its original sender, actor 1, even though the joiner was
    // absent when it was made.
    EXPECT_EQ(call.sender, 1);
    EXPECT_TRUE(call.fromOwner);
  }
  EXPECT_EQ(values, (std::vector<int32_t>{1, 2, 4}));

  engine::GameObject* object = view->ObjectRoot();
  ASSERT_TRUE(a.In([&] { return a.Client().Destroy(object); }));
  ASSERT_TRUE(StepUntil([&] { return late.FindView(id) == nullptr && a.FindView(id) == nullptr; }));

  ClientWorld& later = AddClient();
  ASSERT_TRUE(Connect(later) && JoinRandom(later));
  // Nothing signals that an object will not come, so the test steps a fixed number of frames
  // before looking.
  StepFrames(30);
  EXPECT_EQ(later.FindView(id), nullptr) << "a destroyed object and its calls are gone for later joiners";
}

TEST_F(NetworkedObjectTest, ALeavingPlayersObjectsAreRemovedBeforeItsLeaveNotice) {
  auto members = MakeRoom(3);
  NetworkView* leaversObject = members[2]->CreateProbe();
  ASSERT_NE(leaversObject, nullptr);
  int32_t id = leaversObject->ViewId();
  ASSERT_TRUE(StepUntil([&] { return members[0]->FindView(id) && members[1]->FindView(id); }));
  int goneAtNotice = 0;
  for (int m = 0; m < 2; ++m) {
    ClientWorld& member = *members[m];
    // Looks at the object from within the notice itself, since a check after StepUntil could not
    // tell which came first. A copy already marked for destruction counts as gone, because marked
    // objects are freed only at the end of a frame.
    member.Notices().onNotice = [&member, &goneAtNotice, id](const std::string& notice) {
      NetworkView* copy = member.FindView(id);
      if (notice == "left 3" && (copy == nullptr || copy->IsDestroying())) ++goneAtNotice;
    };
  }
  members[2]->Client().Disconnect();
  ASSERT_TRUE(
      StepUntil([&] { return members[0]->Notices().Has("left 3") && members[1]->Notices().Has("left 3"); }));
  // One count for each of the two remaining clients.
  EXPECT_EQ(goneAtNotice, 2);
  for (int m = 0; m < 2; ++m) {
    EXPECT_EQ(members[m]->FindView(id), nullptr);
    EXPECT_EQ(members[m]->Client().PlayerList().size(), 2u);
  }
  EXPECT_TRUE(
      members[2]->Notices().Has("disconnected " + std::to_string(int(DisconnectCause::ClientRequest))));
}

TEST_F(NetworkedObjectTest, OnlyTheOwnerDestroysAndASecondDestructionDoesNothing) {
  auto members = MakeRoom(2);
  NetworkView* view = members[1]->CreateProbe();
  ASSERT_NE(view, nullptr);
  int32_t id = view->ViewId();
  ASSERT_TRUE(StepUntil([&] { return members[0]->FindView(id) != nullptr; }));

  // Must exist before the refused call so that the warning is captured.
  engine::LogCapture log;
  engine::GameObject* othersCopy = members[0]->FindView(id)->ObjectRoot();
  EXPECT_FALSE(members[0]->In([&] { return members[0]->Client().Destroy(othersCopy); }));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "object 2001 is not this client's"));

  engine::GameObject* own = view->ObjectRoot();
  EXPECT_TRUE(members[1]->In([&] { return members[1]->Client().Destroy(own); }));
  // No frame runs between the two calls, so own is marked but not yet freed and the pointer can
  // still be passed.
  EXPECT_FALSE(members[1]->In([&] { return members[1]->Client().Destroy(own); }));
  ASSERT_TRUE(StepUntil([&] { return members[0]->FindView(id) == nullptr; }));
  // A repeated request sent to the server would be counted as dropped, so zero shows that the
  // client stopped it locally.
  EXPECT_EQ(Server().Stats().dropped, 0u) << "the second destruction never left the client";
}

}  // namespace
}  // namespace platform::room::testing
