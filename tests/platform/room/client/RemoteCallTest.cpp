/*
 * Checks on which clients a remote call runs, what it carries and in what order it arrives, with
 * three clients in one room. SetUp leaves one probe present in all three worlds, and ProbeOf and
 * ViewOf reach a member's copy of it through the shared view id. Each test sends from some copy,
 * steps until a later effect shows that the traffic has arrived, and compares what the copies
 * recorded. Where a call should not run at all, a marker sent behind it provides that proof.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/platform/room/client/OnlineRoomTest.h"

namespace platform::room::testing {
namespace {

using protocol::RpcTarget;
using protocol::Value;

// Three members, A (actor 1, master), B and C; B has created a probe that every client holds.
class RemoteCallTest : public OnlineRoomTest {
 protected:
  void SetUp() override {
    members = MakeRoom(3);
    NetworkView* view = members[1]->CreateProbe();
    ASSERT_NE(view, nullptr);
    probeId = view->ViewId();
    // A fatal failure here keeps the test body from running, so the tests may rely on all three
    // copies being present.
    ASSERT_TRUE(StepUntil([&] { return members[0]->FindView(probeId) && members[2]->FindView(probeId); }));
  }

  // Both helpers dereference the lookup without a check, so they may be used just while the
  // member's copy exists.
  Probe& ProbeOf(int member) { return *members[member]->Find<Probe>(probeId); }
  NetworkView& ViewOf(int member) { return *members[member]->FindView(probeId); }

  std::vector<ClientWorld*> members;
  int32_t probeId = 0;
};

TEST_F(RemoteCallTest, EachTargetRunsOnTheCopiesItNames) {
  // An unscoped enum, because its values serve as indexes into members and runs and convert to the
  // int in toPlayer.
  enum Who { A, B, C };
  struct Case {
    const char* name;
    Who sender;
    RpcTarget target;
    int toPlayer;  // -1: a target kind, else the member addressed
    // Runs at the sender before Rpc returns. AllViaServer from B has 0 here but 1 in B's final
    // count, since B's own run comes back through the server; All has 1 in both.
    int runsInsideTheCall;
    std::array<int, 3> runs;  // at A, B, C once everything has arrived
  };
  // Nobody joins while these cases run, so a buffered target gives the same counts as its
  // unbuffered form.
  const Case cases[] = {
      {"all", B, RpcTarget::All, -1, 1, {1, 1, 1}},
      {"others", B, RpcTarget::Others, -1, 0, {1, 0, 1}},
      {"master client from another", B, RpcTarget::MasterClient, -1, 0, {1, 0, 0}},
      {"master client from the master", A, RpcTarget::MasterClient, -1, 1, {1, 0, 0}},
      {"all via server", B, RpcTarget::AllViaServer, -1, 0, {1, 1, 1}},
      {"another player", B, RpcTarget::Player, C, 0, {0, 0, 1}},
      {"the sender itself", B, RpcTarget::Player, B, 1, {0, 1, 0}},
      {"all, buffered", B, RpcTarget::AllBuffered, -1, 1, {1, 1, 1}},
      {"others, buffered", B, RpcTarget::OthersBuffered, -1, 0, {1, 0, 1}},
      {"all via server, buffered", B, RpcTarget::AllBufferedViaServer, -1, 0, {1, 1, 1}},
  };
  // Each case waits for its own number, so a marker from an earlier case cannot end the wait too
  // soon.
  int32_t marker = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int m = 0; m < 3; ++m) ProbeOf(m).calls.clear();
    NetworkView& view = ViewOf(c.sender);
    // The rows that address a player use the overload taking a RoomPlayer, handed over from the
    // addressed member's own client; their RpcTarget::Player entry is not passed on.
    bool sent = c.toPlayer < 0 ? view.Rpc("Ping", c.target, int32_t{5})
                               : view.Rpc("Ping", members[c.toPlayer]->Client().LocalPlayer(), int32_t{5});
    ASSERT_TRUE(sent);
    EXPECT_EQ(ProbeOf(c.sender).Count("Ping"), c.runsInsideTheCall) << "inside the call";
    // A later call of the same sender through the server arrives after this one everywhere.
    ++marker;
    ASSERT_TRUE(view.Rpc("Marker", RpcTarget::AllViaServer, marker));
    ASSERT_TRUE(StepUntil([&] {
      return ProbeOf(A).HasMarker(marker) && ProbeOf(B).HasMarker(marker) && ProbeOf(C).HasMarker(marker);
    }));
    // The markers have arrived behind the call, so a count of 0 now means that it did not run
    // there, not that it is still on its way.
    for (int m = 0; m < 3; ++m) {
      EXPECT_EQ(ProbeOf(m).Count("Ping"), c.runs[m]) << "at member " << m;
      // The list holds the marker as well, so the sender is checked for both calls.
      for (const Probe::Call& call : ProbeOf(m).calls) {
        EXPECT_EQ(call.sender, members[c.sender]->Client().LocalActorNumber());
      }
    }
  }
}

TEST_F(RemoteCallTest, TheReceiverGetsTheSenderAndTypedArguments) {
  struct Received {
    float damage = 0;
    RoomPlayer attacker;
    engine::Vector3 position;
    std::string text;
    uint8_t team = 0;
    RoomPlayer sender;
    bool fromOwner = false;
    bool fromMe = false;
  };
  std::array<Received, 3> received;
  // The handler is registered at every copy before anything is sent. Capturing m by value gives
  // each one its own slot in received.
  for (int m = 0; m < 3; ++m) {
    ProbeOf(m).RegisterRpc(
        "RpcAttackByEnemy", [&received, m](const RpcCall& call, float damage, RoomPlayer attacker,
                                           engine::Vector3 position, std::string text, uint8_t team) {
          received[m] = {damage, attacker,      position,           text,
                         team,   call.Sender(), call.SentByOwner(), call.Sender().IsLocal()};
        });
  }
  RoomPlayer cPlayer = members[2]->Client().LocalPlayer();
  ASSERT_TRUE(ViewOf(0).Rpc("RpcAttackByEnemy", RpcTarget::All, 12.5f, cPlayer, engine::Vector3(1, 2, 3),
                            std::string("boom"), uint8_t{4}));
  // Slot 0 needs no wait: with target All the sender's own copy has run inside the call. The
  // others count as filled once their sender is no longer the empty RoomPlayer.
  ASSERT_TRUE(StepUntil([&] { return received[1].sender && received[2].sender; }));
  for (int m = 0; m < 3; ++m) {
    SCOPED_TRACE(m);
    EXPECT_EQ(received[m].damage, 12.5f);
    EXPECT_EQ(received[m].attacker.ActorNumber(), cPlayer.ActorNumber());
    // A player argument arrives as the receiver's own player object, not the sender's view of it.
    // C's player is therefore local at member 2 and remote at members 0 and 1.
    EXPECT_EQ(received[m].attacker, members[m]->Client().PlayerByActorNumber(cPlayer.ActorNumber()));
    EXPECT_EQ(received[m].attacker.IsLocal(), m == 2);
    EXPECT_EQ(received[m].position, engine::Vector3(1, 2, 3));
    EXPECT_EQ(received[m].text, "boom");
    EXPECT_EQ(received[m].team, 4);
    EXPECT_EQ(received[m].sender.ActorNumber(), 1) << "the sender is A";
    EXPECT_FALSE(received[m].fromOwner) << "B owns the probe, A sent the call";
    EXPECT_EQ(received[m].fromMe, m == 0);
  }
}

TEST_F(RemoteCallTest, ACallWithArgumentsOfOtherKindsIsDroppedWithALogLine) {
  int runs = 0;
  ProbeOf(0).RegisterRpc("RpcStunByEnemy", [&](const RpcCall&, float) { ++runs; });
  engine::LogCapture log;
  RoomPlayer a = members[0]->Client().LocalPlayer();
  // Both bad calls return true at B because the mismatch is found by the receiver. An int is not
  // converted for a float parameter, and two floats do not fit a handler that takes one. The
  // marker follows them from the same sender, so once it has arrived, zero runs is a final result.
  ASSERT_TRUE(ViewOf(1).Rpc("RpcStunByEnemy", a, int32_t{3}));
  ASSERT_TRUE(ViewOf(1).Rpc("RpcStunByEnemy", a, 1.0f, 2.0f));
  ASSERT_TRUE(ViewOf(1).Rpc("Marker", a, int32_t{1}));
  ASSERT_TRUE(StepUntil([&] { return ProbeOf(0).HasMarker(1); }));
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "RpcStunByEnemy on view 2001: argument 0 is of the wrong kind"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "2 arguments where 1 were expected"));
  // Values the wire cannot carry are refused before anything runs or leaves.
  EXPECT_FALSE(ViewOf(1).Rpc("Ping", RpcTarget::All, std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(ProbeOf(1).Count("Ping"), 0);
}

TEST_F(RemoteCallTest, CallsOfOneSenderKeepTheirOrderAcrossObjects) {
  NetworkView* other = members[0]->CreateProbe();
  ASSERT_NE(other, nullptr);
  int32_t otherId = other->ViewId();
  ASSERT_TRUE(StepUntil([&] { return members[1]->FindView(otherId) && members[2]->FindView(otherId); }));
  std::vector<int32_t> arrivals;
  // One recorder serves both objects, so arrivals holds a single sequence over the two.
  auto record = [&](const RpcCall&, int32_t n) { arrivals.push_back(n); };
  members[2]->Find<Probe>(probeId)->RegisterRpc("Seq", record);
  members[2]->Find<Probe>(otherId)->RegisterRpc("Seq", record);
  NetworkView& first = ViewOf(1);
  NetworkView& second = *members[1]->FindView(otherId);
  RoomPlayer c = members[2]->Client().LocalPlayer();
  // Numbers 0, 3, 6 and so on go through the second object, the rest through the first. If each
  // object had a queue of its own, 3 could overtake 1 and 2 and the comparison by index would show
  // it.
  for (int32_t n = 0; n < 20; ++n) ASSERT_TRUE((n % 3 == 0 ? second : first).Rpc("Seq", c, n));
  ASSERT_TRUE(StepUntil([&] { return arrivals.size() == 20; }));
  for (int32_t n = 0; n < 20; ++n) EXPECT_EQ(arrivals[n], n);
}

}  // namespace
}  // namespace platform::room::testing
