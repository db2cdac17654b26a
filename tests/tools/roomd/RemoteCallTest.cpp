/*
 * Checks how the room server passes remote calls among three members: who receives each target, in
 * what order, what is dropped and what a late joiner is sent. Tests send calls through one client
 * and compare the method names that arrived at the others. Since a call that must not arrive
 * cannot be waited for, Fence closes a batch: once its call is there, the sender's earlier calls
 * have arrived or never will.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/testkit/room/RoomMessages.h"
#include "tests/testkit/room/RoomTestBed.h"
#include "tests/tools/roomd/RoomOfThreeTest.h"

namespace {

using namespace testkit::room;
namespace protocol = platform::room::protocol;
namespace ToClient = protocol::ToClient;
using protocol::PlayerRef;
using protocol::RpcTarget;
using protocol::Value;

// The calls a client received, by method, oldest first.
std::vector<std::string> Methods(const RoomTestClient& c) {
  std::vector<std::string> methods;
  for (const auto& rpc : c.All<ToClient::Rpc>()) methods.push_back(rpc.method);
  return methods;
}

// Sends an AllViaServer call from `sender` and pumps until everyone has it: every earlier call of
// the sender has then arrived too (one reliable ordered channel).
bool Fence(RoomTestBed& bed, RoomTestClient& sender, int32_t viewId,
           const std::vector<RoomTestClient*>& all) {
  // False means that the send failed or that the pumping ended before the fence was the newest
  // call at each client. It says nothing about calls from other senders.
  if (!sender->SendRpc(RoomMessages::Call(viewId, "Fence", RpcTarget::AllViaServer))) return false;
  return bed.PumpUntil([&] {
    for (RoomTestClient* c : all) {
      if (Methods(*c).empty() || Methods(*c).back() != "Fence") return false;
    }
    return true;
  });
}

// b owns view 2001.
class RemoteCallTest : public roomdtest::RoomOfThreeTest {
 protected:
  // The base SetUp must run first, since it fills a, b and c. The wait covers the two members that
  // did not create the object, so both know view 2001 when a test starts.
  void SetUp() override {
    RoomOfThreeTest::SetUp();
    ASSERT_TRUE((*b)->Instantiate(RoomMessages::Object({2001})));
    ASSERT_TRUE(bed.WaitFor<ToClient::Instantiated>(*a) && bed.WaitFor<ToClient::Instantiated>(*c));
  }
};

// The flags say who gets the call from the server, not who runs it. Each row has its own method
// name, Call0 to Call8, so a missing, extra or misplaced call shows in the lists. For b only rows
// 3 and 8 are true, so its list must be Call3, Call8, Fence.
TEST_F(RemoteCallTest, EachTargetReachesItsReceiversAndTheSenderOnlyViaTheServer) {
  struct Case {
    RpcTarget target;
    int32_t targetActor;
    bool toA, toB, toC;  // B sends
  };
  const Case cases[] = {
      {RpcTarget::All, 0, true, false, true},  // the sender runs All itself, at once
      {RpcTarget::Others, 0, true, false, true},
      {RpcTarget::MasterClient, 0, true, false, false},
      {RpcTarget::AllViaServer, 0, true, true, true},
      {RpcTarget::Player, 3, false, false, true},
      {RpcTarget::Player, 2, false, false, false},  // to itself: runs locally only
      {RpcTarget::AllBuffered, 0, true, false, true},
      {RpcTarget::OthersBuffered, 0, true, false, true},
      {RpcTarget::AllBufferedViaServer, 0, true, true, true},
  };
  std::vector<std::string> wantA, wantB, wantC;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& k = cases[i];
    std::string method = "Call" + std::to_string(i);
    ASSERT_TRUE(
        (*b)->SendRpc(RoomMessages::Call(2001, method, k.target, {Value(int32_t(i))}, k.targetActor)));
    if (k.toA) wantA.push_back(method);
    if (k.toB) wantB.push_back(method);
    if (k.toC) wantC.push_back(method);
  }
  ASSERT_TRUE(Fence(bed, *b, 2001, members));
  for (auto* want : {&wantA, &wantB, &wantC}) want->push_back("Fence");
  EXPECT_EQ(Methods(*a), wantA);
  EXPECT_EQ(Methods(*b), wantB);
  EXPECT_EQ(Methods(*c), wantC);
  for (const auto& rpc : c->All<ToClient::Rpc>()) {
    EXPECT_EQ(rpc.senderActor, 2);
    EXPECT_EQ(rpc.viewId, 2001);
  }
  EXPECT_EQ(c->All<ToClient::Rpc>().front().args, protocol::ValueArray{Value(0)});
}

// The master is the sender here, so the server has nobody to pass the call to. The fence behind it
// on the same channel shows that the call was not merely late.
TEST_F(RemoteCallTest, MasterClientCallFromTheMasterRunsOnlyThere) {
  ASSERT_TRUE((*a)->SendRpc(RoomMessages::Call(2001, "ToMaster", RpcTarget::MasterClient)));
  ASSERT_TRUE(Fence(bed, *a, 2001, members));
  for (RoomTestClient* m : members) EXPECT_EQ(Methods(*m), std::vector<std::string>{"Fence"});
}

// Calls rotate over three views, yet must arrive as one sequence: number 4 goes to view 2002, as 4
// % 3 is 1, and must be the fifth that a receives. Order kept per view alone would not be enough.
TEST_F(RemoteCallTest, CallsFromOneSenderKeepTheirOrderAcrossObjects) {
  ASSERT_TRUE((*b)->Instantiate(RoomMessages::Object({2002})));
  std::vector<int32_t> views = {2001, 2002, 7};  // two own objects and a scene object
  for (int i = 0; i < 60; ++i) {
    ASSERT_TRUE((*b)->SendRpc(RoomMessages::Call(views[i % 3], "Seq", RpcTarget::Others, {Value(i)})));
  }
  ASSERT_TRUE(bed.PumpUntil([&] { return a->Count<ToClient::Rpc>() == 60; }));
  std::vector<ToClient::Rpc> got = a->All<ToClient::Rpc>();
  for (int i = 0; i < 60; ++i) {
    EXPECT_EQ(got[i].args, protocol::ValueArray{Value(i)});
    EXPECT_EQ(got[i].viewId, views[i % 3]);
  }
}

// SendRpc accepts all three calls, and the drops show in the log, so the capture must exist before
// they are sent. They name a view nobody created, an actor beyond the three members and a method
// of 65 characters. The fence also shows that b can still call afterwards.
TEST_F(RemoteCallTest, CallsToUnknownViewsOrAbsentPlayersAreDropped) {
  engine::LogCapture log;
  ASSERT_TRUE((*b)->SendRpc(RoomMessages::Call(9001, "Lost", RpcTarget::All)));
  ASSERT_TRUE((*b)->SendRpc(RoomMessages::Call(2001, "Lost", RpcTarget::Player, {}, 42)));
  ASSERT_TRUE((*b)->SendRpc(RoomMessages::Call(2001, std::string(65, 'm'), RpcTarget::All)));
  ASSERT_TRUE(Fence(bed, *b, 2001, members));
  EXPECT_EQ(Methods(*a), std::vector<std::string>{"Fence"});
  EXPECT_TRUE(log.Contains("dropped Rpc from actor 2 in room #1: unknown view 9001"));
  EXPECT_TRUE(log.Contains("target player 42 not in the room"));
  EXPECT_TRUE(log.Contains("bad method name"));
}

// The joiner must get the four buffered calls in the order sent, across both senders and both
// objects, but neither NotBuffered nor the fences. Destroying 2001 removes the three calls on it,
// even Buffered3, which a sent, so the next joiner gets only the chest and OnChest.
TEST_F(RemoteCallTest, LateJoinerGetsCreationsAndBufferedCallsInOrderUntilDestroyed) {
  ASSERT_TRUE(
      (*b)->SendRpc(RoomMessages::Call(2001, "Buffered1", RpcTarget::AllBuffered, {Value(PlayerRef{2})})));
  ASSERT_TRUE((*b)->SendRpc(RoomMessages::Call(2001, "NotBuffered", RpcTarget::All)));
  ASSERT_TRUE((*b)->SendRpc(RoomMessages::Call(2001, "Buffered2", RpcTarget::OthersBuffered)));
  ASSERT_TRUE(Fence(bed, *b, 2001, members));
  ASSERT_TRUE((*a)->Instantiate(RoomMessages::Object({500}, "Prefabs/Chest")));  // a room object
  ASSERT_TRUE((*a)->SendRpc(RoomMessages::Call(2001, "Buffered3", RpcTarget::AllBufferedViaServer)));
  ASSERT_TRUE((*a)->SendRpc(RoomMessages::Call(500, "OnChest", RpcTarget::AllBuffered)));
  ASSERT_TRUE(Fence(bed, *a, 500, members));

  RoomTestClient& late = bed.AddClient("late");
  ASSERT_TRUE(bed.Connect(late) && bed.JoinRoom(late, "r"));
  ASSERT_TRUE(bed.PumpUntil([&] { return late.Count<ToClient::Rpc>() == 4; }));
  std::vector<ToClient::Instantiated> created = late.All<ToClient::Instantiated>();
  ASSERT_EQ(created.size(), 2u);
  EXPECT_EQ(created[0].ownerActor, 2);
  EXPECT_EQ(created[0].viewIds, std::vector<int32_t>{2001});
  EXPECT_EQ(created[0].templatePath, "Prefabs/Player");
  // Owner 0 marks an object of the room, although a created it.
  EXPECT_EQ(created[1].ownerActor, 0);
  EXPECT_EQ(Methods(late), (std::vector<std::string>{"Buffered1", "Buffered2", "Buffered3", "OnChest"}));
  EXPECT_EQ(late.All<ToClient::Rpc>()[0].senderActor, 2);
  EXPECT_EQ(late.All<ToClient::Rpc>()[0].args, protocol::ValueArray{Value(PlayerRef{2})});
  EXPECT_EQ(late.All<ToClient::Rpc>()[2].senderActor, 1);

  ASSERT_TRUE((*b)->Destroy(2001));
  for (RoomTestClient* m : {a, c, &late}) {
    ASSERT_TRUE(bed.WaitFor<ToClient::Destroyed>(*m));
    EXPECT_EQ(m->Last<ToClient::Destroyed>()->objectId, 2001);
  }
  EXPECT_EQ(b->Count<ToClient::Destroyed>(), 0u);  // the owner destroyed its copy itself

  RoomTestClient& later = bed.AddClient("later");
  ASSERT_TRUE(bed.Connect(later) && bed.JoinRoom(later, "r"));
  ASSERT_TRUE(bed.WaitFor<ToClient::Rpc>(later));
  // WaitFor can return at the first call, so this gives wrongly kept ones time to show up.
  bed.PumpFor(50ms);
  ASSERT_EQ(later.Count<ToClient::Instantiated>(), 1u);
  EXPECT_EQ(later.Last<ToClient::Instantiated>()->viewIds, std::vector<int32_t>{500});
  EXPECT_EQ(Methods(later), std::vector<std::string>{"OnChest"});
}

// The leaver has buffered calls on its own view, another player's, a room object's and a scene
// object's. All four must go with it, while c's call on scene view 7 stays.
TEST_F(RemoteCallTest, LeaverTakesItsObjectsAndItsBufferedCallsOnEveryView) {
  ASSERT_TRUE((*a)->Instantiate(RoomMessages::Object({1001})));
  ASSERT_TRUE((*a)->Instantiate(RoomMessages::Object({500, 501}, "Prefabs/Chest")));
  ASSERT_TRUE((*b)->Instantiate(RoomMessages::Object({2002, 2003})));
  ASSERT_TRUE(bed.PumpUntil([&] { return c->Count<ToClient::Instantiated>() == 4; }));
  ASSERT_TRUE((*b)->SendRpc(RoomMessages::Call(2001, "OnOwn", RpcTarget::AllBuffered)));
  ASSERT_TRUE((*b)->SendRpc(RoomMessages::Call(1001, "OnA", RpcTarget::AllBuffered)));
  ASSERT_TRUE((*b)->SendRpc(RoomMessages::Call(501, "OnRoomObject", RpcTarget::AllBuffered)));
  ASSERT_TRUE((*b)->SendRpc(RoomMessages::Call(7, "OnScene", RpcTarget::OthersBuffered)));
  ASSERT_TRUE((*c)->SendRpc(RoomMessages::Call(7, "StaysOnScene", RpcTarget::OthersBuffered)));
  ASSERT_TRUE(Fence(bed, *b, 2001, members));

  ASSERT_TRUE((*b)->LeaveRoom());
  ASSERT_TRUE(bed.WaitFor<ToClient::PlayerLeft>(*c));
  std::vector<int32_t> destroyed;
  for (const auto& d : c->All<ToClient::Destroyed>()) destroyed.push_back(d.objectId);
  // There is one notice per object, under its first view id: 2002 covers 2003 too.
  EXPECT_EQ(destroyed, (std::vector<int32_t>{2001, 2002}));
  // The notices of removal come before the leave.
  EXPECT_TRUE(std::holds_alternative<ToClient::PlayerLeft>(c->Events().back()));

  RoomTestClient& late = bed.AddClient("late");
  ASSERT_TRUE(bed.Connect(late) && bed.JoinRoom(late, "r"));
  // Sent after the join, this call comes behind the buffered ones, so its arrival shows that late
  // has them all.
  ASSERT_TRUE((*a)->SendRpc(RoomMessages::Call(1001, "Fence", RpcTarget::Others)));
  ASSERT_TRUE(bed.PumpUntil([&] { return !Methods(late).empty() && Methods(late).back() == "Fence"; }));
  EXPECT_EQ(late.Count<ToClient::Instantiated>(), 2u);  // 1001 and the room object
  EXPECT_EQ(Methods(late), (std::vector<std::string>{"StaysOnScene", "Fence"}));
}

}  // namespace
