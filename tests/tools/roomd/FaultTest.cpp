/*
 * Puts the room server through failures and checks what the remaining members see: clients that
 * vanish, lost packets, floods of buffered calls, malformed messages and broken handshakes.
 * RoomTestBed runs the server and its clients, and waiting means pumping it until a condition
 * holds or time runs out. RoomTestClient plays an ordinary client and records its events, while
 * RawPeer sends bytes of the test's choosing. To show that something did not happen, the tests
 * wait for a later message sent behind it or pump a little longer before they count.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/core/Log.h"
#include "platform/room/protocol/MessageCodec.h"
#include "tests/testkit/room/RawPeer.h"
#include "tests/testkit/room/RoomMessages.h"
#include "tests/testkit/room/RoomTestBed.h"
#include "tests/testkit/room/SeededLoss.h"
#include "tools/roomd/ServerLimits.h"

namespace {

using namespace testkit::room;
namespace protocol = platform::room::protocol;
namespace ToClient = protocol::ToClient;
namespace ToServer = protocol::ToServer;
using platform::room::DisconnectCause;
using platform::room::Disconnected;
using protocol::Channel;
using protocol::DisconnectReason;
using protocol::MessageCodec;
using protocol::RpcTarget;
using protocol::StreamEntry;
using protocol::Value;

// Sends the same tick again, up to 50 times with up to 100 ms of waiting each, instead of relying
// on one delivery. The search covers all streams the watcher has recorded, so a tick equal to an
// earlier one counts as seen without being sent. Callers must pass values that the watcher has not
// had yet.
bool StreamUntilSeen(RoomTestBed& bed, RoomTestClient& writer, const std::vector<StreamEntry>& tick,
                     RoomTestClient& watcher) {
  auto seen = [&] {
    return watcher.Has<ToClient::Stream>([&](const ToClient::Stream& s) { return s.entries == tick; });
  };
  for (int i = 0; i < 50 && !seen(); ++i) {
    writer->SendStreams(tick);
    bed.PumpUntil(seen, 100ms);
  }
  return seen();
}

// Keeps the order of arrival, so comparing with an exact list also catches a surplus or repeated
// removal.
std::vector<int32_t> DestroyedIds(const RoomTestClient& c) {
  std::vector<int32_t> ids;
  for (const auto& d : c.All<ToClient::Destroyed>()) ids.push_back(d.objectId);
  return ids;
}

TEST(FaultTest, VanishedClientIsTimedOutAndItsObjectsRemoved) {
  RoomTestBed bed(RoomTestBed::FastServer());
  std::vector<RoomTestClient*> m = bed.MakeRoom(2, "r");
  RoomTestClient& a = *m[0];
  RoomTestClient& b = *m[1];
  ASSERT_TRUE(b->Instantiate(RoomMessages::Object({2001})));
  ASSERT_TRUE(b->SendRpc(RoomMessages::Call(2001, "Kept", RpcTarget::AllBuffered)));
  // One buffered call sits on the client's own object and one on a scene view that outlives it.
  // Both must be gone for the late joiner, so removing calls along with their object would not be
  // enough.
  ASSERT_TRUE(b->SendRpc(RoomMessages::Call(7, "OnScene", RpcTarget::OthersBuffered)));
  // Both calls have passed through the server once they arrive here, so they were handled before
  // their sender vanishes.
  ASSERT_TRUE(bed.WaitFor<ToClient::Rpc>(a, 2));

  b.Vanish();
  ASSERT_TRUE(bed.WaitFor<ToClient::PlayerLeft>(a, 1, 5s)) << "not timed out";
  EXPECT_EQ(a.Last<ToClient::PlayerLeft>()->actorNumber, 2);
  EXPECT_EQ(DestroyedIds(a), std::vector<int32_t>{2001});
  EXPECT_EQ(bed.Server().ClientCount(), 1u);

  RoomTestClient& late = bed.AddClient("late");
  ASSERT_TRUE(bed.Connect(late) && bed.JoinRoom(late, "r"));
  // No event marks the absence of a replay, so this gives a stray one time to arrive before the
  // counts are read.
  bed.PumpFor(50ms);
  EXPECT_EQ(late.Count<ToClient::Instantiated>(), 0u);
  EXPECT_EQ(late.Count<ToClient::Rpc>(), 0u);
}

TEST(FaultTest, MasterVanishingMidMatchHandsTheRoleOnAndRoomObjectsKeepTheirState) {
  RoomTestBed bed(RoomTestBed::FastServer());
  std::vector<RoomTestClient*> m = bed.MakeRoom(3, "r");
  RoomTestClient& a = *m[0];
  RoomTestClient& b = *m[1];
  RoomTestClient& c = *m[2];
  ASSERT_TRUE(a->LoadLevel("GameScene_Crown"));
  ASSERT_TRUE(a->Instantiate(RoomMessages::Object({1001})));
  // In these tests the thousands of an id match the actor that creates the object: 1001 for actor
  // 1, 2001 for actor 2. Id 500 is the room's own object, which is why it outlives its creator and
  // later reports owner 0.
  ASSERT_TRUE(a->Instantiate(RoomMessages::Object({500}, "Prefabs/Chest")));
  ASSERT_TRUE(a->SendRpc(RoomMessages::Call(500, "OnChest", RpcTarget::AllBuffered)));
  ASSERT_TRUE(bed.WaitFor<ToClient::Rpc>(c));
  ASSERT_TRUE(StreamUntilSeen(bed, a, {{500, {Value(true)}}, {7, {Value(1.0f)}}}, c));

  a.Vanish();
  for (RoomTestClient* left : {&b, &c}) {
    ASSERT_TRUE(bed.WaitFor<ToClient::MasterSwitched>(*left, 1, 5s));
    // Actor 1 is gone and the role goes to actor 2. Both survivors must agree on it.
    EXPECT_EQ(left->Last<ToClient::MasterSwitched>()->masterActor, 2);
    EXPECT_EQ(DestroyedIds(*left), std::vector<int32_t>{1001});  // the room object stays
  }
  // The new master writes the room's objects from where the old one left them.
  ASSERT_TRUE(StreamUntilSeen(bed, b, {{500, {Value(false)}}}, c));
  // Capturing starts after the handover, so the check at the end covers only what the new master
  // sends.
  engine::LogCapture log;
  ASSERT_TRUE(b->SendRpc(RoomMessages::Call(500, "OnChestAgain", RpcTarget::AllBuffered)));
  ASSERT_TRUE(bed.WaitFor<ToClient::Rpc>(c, 2));

  RoomTestClient& late = bed.AddClient("late");
  ASSERT_TRUE(bed.Connect(late) && bed.JoinRoom(late, "r"));
  EXPECT_EQ(late.Last<ToClient::JoinedRoom>()->level, "GameScene_Crown");
  EXPECT_EQ(late.Last<ToClient::JoinedRoom>()->masterActor, 2);
  ASSERT_TRUE(bed.WaitFor<ToClient::Stream>(late, 2));
  ASSERT_EQ(late.Count<ToClient::Instantiated>(), 1u);
  EXPECT_EQ(late.Last<ToClient::Instantiated>()->ownerActor, 0);
  // The old master's buffered calls went with it; the new master's own are kept.
  ASSERT_EQ(late.Count<ToClient::Rpc>(), 1u);
  EXPECT_EQ(late.Last<ToClient::Rpc>()->method, "OnChestAgain");
  std::vector<ToClient::Stream> streams = late.All<ToClient::Stream>();
  // The late joiner gets the latest value of each view, grouped by the actor that wrote it. View 7
  // still comes from actor 1, though that actor has left; view 500 was overwritten by the new
  // master and so moves to actor 2 with the value false.
  EXPECT_EQ(streams[0], (ToClient::Stream{1, {{7, {Value(1.0f)}}}}));
  EXPECT_EQ(streams[1], (ToClient::Stream{2, {{500, {Value(false)}}}}));
  EXPECT_FALSE(log.Contains("dropped"));
}

TEST(FaultTest, ReliableCallsArriveCompleteAndInOrderThroughTenPercentLoss) {
  RoomTestBed bed;
  std::vector<RoomTestClient*> m = bed.MakeRoom(2, "r");
  RoomTestClient& a = *m[0];
  RoomTestClient& b = *m[1];
  // The loss starts only after the room is made, so the setup is not subject to it. One generator
  // with a fixed seed serves the server and both clients, which puts loss on both directions.
  SeededLoss loss(20240601, 0.10);
  bed.Server().SetIncomingFilter(loss.Filter());
  a->SetIncomingFilter(loss.Filter());
  b->SetIncomingFilter(loss.Filter());

  ASSERT_TRUE(b->Instantiate(RoomMessages::Object({2001, 2002})));
  constexpr int kCalls = 200;
  for (int i = 0; i < kCalls; ++i) {
    // The calls alternate between the two view ids of one object, so the order is checked across
    // views and not just within one. The argument is the running number that the receiver
    // compares.
    ASSERT_TRUE(b->SendRpc(RoomMessages::Call(2001 + i % 2, "Seq", RpcTarget::Others, {Value(i)})));
    if (i % 4 == 3) bed.PumpFor(2ms);  // spread over many datagrams
  }
  ASSERT_TRUE(bed.PumpUntil([&] { return a.Count<ToClient::Rpc>() >= kCalls; }, 30s))
      << "arrived " << a.Count<ToClient::Rpc>();
  std::vector<ToClient::Rpc> got = a.All<ToClient::Rpc>();
  // The wait ends at 200 calls or more; the exact size catches a call delivered twice.
  ASSERT_EQ(got.size(), static_cast<size_t>(kCalls));
  for (int i = 0; i < kCalls; ++i) ASSERT_EQ(got[i].args, protocol::ValueArray{Value(i)}) << i;
  EXPECT_EQ(a.Count<ToClient::Instantiated>(), 1u);
  // Makes sure that the filter really dropped packets, since the test would prove nothing without
  // loss. The bar is half the nominal rate: of 400 packets seen, more than 20 must be lost.
  EXPECT_GT(loss.Dropped(), loss.Seen() / 20) << loss.Dropped() << " of " << loss.Seen();
}

TEST(FaultTest, BufferedCallsCannotGrowARoomWithoutBound) {
  RoomTestBed bed;
  std::vector<RoomTestClient*> m = bed.MakeRoom(2, "r");
  RoomTestClient& b = *m[1];
  ASSERT_TRUE(b->Instantiate(RoomMessages::Object({2001})));
  protocol::ValueArray heavy(3, Value(std::string(4000, 'x')));  // about 12 KB a call
  engine::LogCapture log;
  int sent = 0;
  // The limit of 600 calls at about 12 KB comes to some 7 MB, more than the whole room may hold,
  // so a working limit must show up before the loop gives up.
  while (!log.Contains("room cache full") && sent < 600) {
    ASSERT_TRUE(b->SendRpc(RoomMessages::Call(2001, "Heavy", RpcTarget::AllBuffered, heavy)));
    if (++sent % 10 == 0) bed.PumpFor(1ms);
  }
  ASSERT_TRUE(
      bed.PumpUntil([&] { return log.Contains("dropped Rpc from actor 2 in room #1: room cache full"); }));
  // 4 MiB divided by nine shares is about 466,000 bytes, or some 38 calls of 12 KB. The bar of 30
  // leaves room for overhead.
  EXPECT_GT(sent, 30);  // its share of the room's 4 MiB (one of 8 seats and the room) was kept first

  // Unbuffered traffic still flows, and destroying the object frees its share of the cache.
  ASSERT_TRUE(b->SendRpc(RoomMessages::Call(2001, "Light", RpcTarget::Others)));
  ASSERT_TRUE(bed.PumpUntil([&] { return m[0]->All<ToClient::Rpc>().back().method == "Light"; }));
  ASSERT_TRUE(b->Destroy(2001));
  ASSERT_TRUE(b->Instantiate(RoomMessages::Object({2002})));
  // Forgets the earlier refusal so that the final check speaks only of the call on the new object.
  log.Clear();
  ASSERT_TRUE(b->SendRpc(RoomMessages::Call(2002, "Heavy", RpcTarget::AllBuffered, heavy)));
  ASSERT_TRUE(bed.PumpUntil([&] { return m[0]->All<ToClient::Rpc>().back().viewId == 2002; }));
  EXPECT_FALSE(log.Contains("room cache full"));
}

// Sends buffered calls on a scene view from `sender` until the server refuses one; how many it sent.
int FloodBufferedCalls(RoomTestBed& bed, RoomTestClient& sender, const protocol::ValueArray& args,
                       engine::LogCapture& log, const std::string& refusal) {
  int sent = 0;
  // The log is looked at between batches of 50, so the number returned can include calls that were
  // already refused. Without any refusal the loop stops at 2000, which the caller treats as a
  // failure.
  while (!log.Contains(refusal) && sent < 2000) {
    for (int i = 0; i < 50; ++i, ++sent) {
      EXPECT_TRUE(sender->SendRpc(RoomMessages::Call(7, "Flood", RpcTarget::OthersBuffered, args)));
    }
    bed.PumpUntil([&] { return log.Contains(refusal); }, 20ms);
  }
  EXPECT_TRUE(bed.PumpUntil([&] { return log.Contains(refusal); })) << "never refused";
  // Every call sent has been handled once the unbuffered one after them arrives.
  EXPECT_TRUE(sender->SendRpc(RoomMessages::Call(7, "FloodEnd", RpcTarget::AllViaServer)));
  EXPECT_TRUE(bed.PumpUntil(
      [&] { return sender.Has<ToClient::Rpc>([](auto& r) { return r.method == "FloodEnd"; }); }));
  return sent;
}

TEST(FaultTest, OneMemberCannotFillTheRoomCacheAndItsBufferedCallsLeaveWithIt) {
  struct Case {
    const char* what;
    protocol::ValueArray args;
  };
  // The two cases reach different limits. Calls with a single integer take up little space and
  // must be stopped by their number; the 12 KB calls must be stopped by their size.
  const Case cases[] = {
      {"many small calls", {Value(1)}},                                             // the count share
      {"few heavy calls", protocol::ValueArray(3, Value(std::string(4000, 'x')))},  // the byte share
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new bed for each case starts the numbering again, so the expected text "actor 2 in room
    // #1" holds both times.
    RoomTestBed bed;
    std::vector<RoomTestClient*> m = bed.MakeRoom(3, "r");
    RoomTestClient& a = *m[0];
    RoomTestClient& flooder = *m[1];
    RoomTestClient& other = *m[2];
    engine::LogCapture log;
    int sent = FloodBufferedCalls(bed, flooder, c.args, log, "from actor 2 in room #1: room cache full");
    EXPECT_LT(sent, 2000);

    // The others still create objects and buffer calls.
    log.Clear();
    // Drops the events of the flood, the end marker among them, so that the counts below start
    // from zero.
    flooder.ClearEvents();
    ASSERT_TRUE(other->Instantiate(RoomMessages::Object({3001})));
    ASSERT_TRUE(other->SendRpc(RoomMessages::Call(3001, "OnOwn", RpcTarget::AllBuffered)));
    ASSERT_TRUE(other->SendRpc(RoomMessages::Call(7, "OnScene", RpcTarget::AllBuffered)));
    ASSERT_TRUE(a->Instantiate(RoomMessages::Object({500}, "Prefabs/Chest")));
    // The flooder itself is the witness: two objects and two calls must reach it, which also shows
    // that it stayed in the room after being refused.
    ASSERT_TRUE(bed.PumpUntil(
        [&] { return flooder.Count<ToClient::Instantiated>() == 2 && flooder.Count<ToClient::Rpc>() == 2; }));
    EXPECT_FALSE(log.Contains("room cache full"));

    // The flooder leaves and its calls, on the scene view too, are not replayed to a late joiner.
    ASSERT_TRUE(flooder->LeaveRoom());
    ASSERT_TRUE(bed.WaitFor<ToClient::PlayerLeft>(a));
    RoomTestClient& late = bed.AddClient("late");
    ASSERT_TRUE(bed.Connect(late) && bed.JoinRoom(late, "r"));
    // Sent after the late client has joined, so whatever the server replays to it comes first.
    // When this call arrives, the list of methods is complete.
    ASSERT_TRUE(a->SendRpc(RoomMessages::Call(500, "Fence", RpcTarget::Others)));
    ASSERT_TRUE(
        bed.PumpUntil([&] { return late.Has<ToClient::Rpc>([](auto& r) { return r.method == "Fence"; }); }));
    std::vector<std::string> methods;
    for (const auto& rpc : late.All<ToClient::Rpc>()) methods.push_back(rpc.method);
    // The first two are replayed from the cache and the last is live. A single "Flood" in the list
    // would mean that a departed member's call had been kept.
    EXPECT_EQ(methods, (std::vector<std::string>{"OnOwn", "OnScene", "Fence"}));
    EXPECT_EQ(late.Count<ToClient::Instantiated>(), 2u);
  }
}

// Every message a hostile client might send, well formed.
std::vector<ToServer::Message> Hostile() {
  // The ids and the room name "r" belong to the room next door, while the sender sits in a room of
  // its own. The decoder accepts all of these, so it is up to the server's handling to keep them
  // from reaching the other room.
  return {ToServer::Rpc{2001, "RpcAttackByEnemy", RpcTarget::All, 0, {Value(1e9f)}},
          ToServer::Destroy{2001},
          ToServer::Instantiate{{1001}, "Prefabs/Player", {}, {}, 0, {}},
          ToServer::SetMasterClient{1},
          ToServer::SetRoomProperties{{{"mode", Value(9)}}},
          ToServer::SetPlayerProperties{{{"team", Value(uint8_t{1})}}},
          ToServer::LoadLevel{"MenuScene_Photon"},
          ToServer::SetNickName{"evil"},
          ToServer::JoinRoom{"r"},
          ToServer::JoinRandom{{}, 0},
          ToServer::CreateRoom{"r", 8, {}, {}}};
}

std::vector<uint8_t> Encoded(const ToServer::Message& m) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(MessageCodec::Encode(m, bytes));
  return bytes;
}

// Truncations, random bytes and single-bit flips of the messages above, seeded. Payloads that
// happen to decode as LeaveRoom are left out so the peer stays in its own room.
std::vector<std::vector<uint8_t>> FuzzedPayloads() {
  // The seed is fixed and the standard defines this generator's sequence, so each run builds the
  // same payloads.
  std::mt19937 random(99);
  std::vector<std::vector<uint8_t>> payloads;
  for (const auto& m : Hostile()) {
    std::vector<uint8_t> bytes = Encoded(m);
    // Covers each proper prefix, from no bytes at all to one byte short of the whole message.
    for (size_t n = 0; n < bytes.size(); ++n) payloads.emplace_back(bytes.begin(), bytes.begin() + n);
    for (int flip = 0; flip < 20; ++flip) {
      std::vector<uint8_t> mutated = bytes;
      // Flips one bit of one byte: a draw of 3 gives the mask 8. Some results still decode, which
      // is why the test counts the malformed ones instead of assuming them.
      mutated[random() % mutated.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
      payloads.push_back(std::move(mutated));
    }
  }
  for (int i = 0; i < 300; ++i) {
    std::vector<uint8_t> noise(random() % 48);
    for (auto& byte : noise) byte = static_cast<uint8_t>(random());
    // Without a matching version byte, noise would hardly get beyond the first check. Half of the
    // payloads get one so that they reach the decoding behind it.
    if (i % 2 == 0 && noise.size() >= 2) noise[0] = protocol::kProtocolVersion;  // past the version check
    payloads.push_back(std::move(noise));
  }
  // A stray LeaveRoom would also bring an early LeftRoom, which the test takes as the sign that
  // all payloads have been handled.
  std::erase_if(payloads, [](const auto& p) {
    ToServer::Message decoded;
    return MessageCodec::Decode(p, decoded) && std::holds_alternative<ToServer::LeaveRoom>(decoded);
  });
  return payloads;
}

// Searches everything received since the peer connected, so an answer can be waited for only once
// per peer.
bool Has(const RawPeer& peer, protocol::MessageKind kind) {
  for (const auto& bytes : peer.Received()) {
    if (MessageCodec::PeekKind(bytes) == static_cast<uint8_t>(kind)) return true;
  }
  return false;
}

// The payloads go out through several hostile peers, each staying below the number of malformed
// messages that gets a client dropped, so that every one of them is handled.
TEST(FaultTest, MalformedAndHostileMessagesAreDroppedAndTouchNoOtherRoom) {
  RoomTestBed bed;
  std::vector<RoomTestClient*> m = bed.MakeRoom(2, "r");
  RoomTestClient& a = *m[0];
  RoomTestClient& b = *m[1];
  ASSERT_TRUE(b->Instantiate(RoomMessages::Object({2001})));
  ASSERT_TRUE(bed.WaitFor<ToClient::Instantiated>(a));

  const std::vector<std::vector<uint8_t>> payloads = FuzzedPayloads();
  size_t next = 0;
  size_t malformed = 0;
  // Each round takes a new peer and carries on at the payload where the last one stopped, so each
  // payload is sent once.
  for (int round = 0; next < payloads.size(); ++round) {
    RawPeer peer(bed);
    ASSERT_TRUE(peer.Connect());
    peer.Send(Channel::Reliable, Encoded(ToServer::Hello{RoomTestBed::kVersion}));
    peer.Send(Channel::Reliable, Encoded(ToServer::CreateRoom{"evil", 8, {}, {}}));
    // The peer must be inside its own room first; otherwise the messages could be refused merely
    // because it has none.
    ASSERT_TRUE(bed.PumpUntil([&] { return Has(peer, protocol::MessageKind::JoinedRoom); }));
    int own = 0;
    if (round == 0) {
      for (const auto& hostile : Hostile()) peer.Send(Channel::Reliable, Encoded(hostile));
      peer.Send(Channel::Stream, Encoded(ToServer::Stream{{{2001, {Value(0)}}}}));
      peer.Send(Channel::Stream, Encoded(ToServer::Rpc{2001, "m", RpcTarget::All, 0, {}}));  // wrong channel
      ++own;
    }
    for (; next < payloads.size() && own < roomd::ServerLimits::kMaxMalformedMessages; ++next) {
      ToServer::Message decoded;
      // Decoding with the same codec tells in advance which payloads will count against this peer.
      // Those that decode use up none of its allowance.
      if (!MessageCodec::Decode(payloads[next], decoded)) ++own, ++malformed;
      peer.Send(Channel::Reliable, payloads[next]);
    }
    // Everything before the leave has been handled once the server answers it.
    peer.Send(Channel::Reliable, Encoded(ToServer::LeaveRoom{}));
    // Also ends on a disconnect, so a dropped peer fails at the assertion below, with its round,
    // instead of running out the wait.
    ASSERT_TRUE(
        bed.PumpUntil([&] { return Has(peer, protocol::MessageKind::LeftRoom) || peer.Disconnected(); }));
    ASSERT_FALSE(peer.Disconnected()) << "round " << round;
  }
  // Guards the test data itself: if most payloads turned out to be valid, the rounds above would
  // show little.
  EXPECT_GT(malformed, 500u);

  // The room next door carries on as if nothing happened.
  ASSERT_TRUE(a->SendRpc(RoomMessages::Call(2001, "StillHere", RpcTarget::Others)));
  ASSERT_TRUE(bed.WaitFor<ToClient::Rpc>(b));
  bed.PumpFor(50ms);
  for (RoomTestClient* member : m) {
    EXPECT_EQ(member->Count<ToClient::Destroyed>(), 0u);
    // The first member saw the second one enter; the second joined last and must have seen nobody,
    // no hostile peer either.
    EXPECT_EQ(member->Count<ToClient::PlayerEntered>(), member == &a ? 1u : 0u);
    EXPECT_EQ(member->Count<ToClient::MasterSwitched>(), 0u);
    EXPECT_EQ(member->Count<ToClient::RoomPropertiesChanged>(), 0u);
    EXPECT_EQ(member->Count<ToClient::LevelLoad>(), 0u);
    EXPECT_EQ(member->Count<ToClient::Stream>(), 0u);
  }
  EXPECT_EQ(a.Count<ToClient::Rpc>(), 0u);
  EXPECT_EQ(b.Count<ToClient::Rpc>(), 1u);
  // Only the room next door is left; the rooms the hostile peers made are gone.
  EXPECT_EQ(bed.Server().RoomCount(), 1u);
}

TEST(FaultTest, ClientsThatBreakTheHandshakeAreRefused) {
  RoomTestBed bed;
  struct Case {
    const char* what;
    uint32_t connectData;
    std::vector<uint8_t> first;
  };
  // The first case sends no message at all, so the version in the connect data must be enough for
  // a refusal. The others connect with the right version and fail on their first message.
  const Case cases[] = {
      {"another protocol version", 2, {}},
      {"a request before the hello", protocol::kProtocolVersion, Encoded(ToServer::JoinRandom{})},
      {"garbage first", protocol::kProtocolVersion, {0xFF, 0x00, 0x13}},
      {"empty app version", protocol::kProtocolVersion, Encoded(ToServer::Hello{""})},
      {"over-long app version", protocol::kProtocolVersion, Encoded(ToServer::Hello{std::string(65, 'v')})},
  };
  for (const Case& c : cases) {
    RawPeer peer(bed);
    peer.Connect(c.connectData);
    if (!c.first.empty()) peer.Send(Channel::Reliable, c.first);
    ASSERT_TRUE(bed.PumpUntil([&] { return peer.Disconnected(); })) << c.what;
    EXPECT_EQ(peer.DisconnectData(), static_cast<uint32_t>(DisconnectReason::BadHandshake)) << c.what;
    // The refusal comes as a disconnect reason alone, with no message sent before it.
    EXPECT_TRUE(peer.Received().empty()) << c.what;
  }
  // Refused peers must not go on taking up places in the server's client count.
  ASSERT_TRUE(bed.PumpUntil([&] { return bed.Server().ClientCount() == 0; }));

  // The real client reports the refusal as such.
  RoomTestClient& client = bed.AddClient();
  EXPECT_FALSE(bed.Connect(client, ""));
  ASSERT_TRUE(client.Last<Disconnected>().has_value());
  EXPECT_EQ(client.Last<Disconnected>()->cause, DisconnectCause::Refused);
}

}  // namespace
