/*
 * Puts a room server under clients that misbehave or overload it, and checks both what the sender
 * suffers and what reaches the log. Raw peers send hand-built bytes, so they can stay silent or
 * break the format, while RoomTestClient sends well-formed requests that the server may still
 * refuse. Each test owns its RoomTestBed and pumps it until a condition holds, because replies,
 * drops and disconnects show up only after the bed has run. A LogCapture has to exist before the
 * traffic whose lines it counts.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "platform/room/protocol/MessageCodec.h"
#include "tests/testkit/room/RawPeer.h"
#include "tests/testkit/room/RoomMessages.h"
#include "tests/testkit/room/RoomTestBed.h"
#include "tools/roomd/DropLog.h"

namespace {

using namespace testkit::room;
namespace protocol = platform::room::protocol;
namespace ToClient = protocol::ToClient;
namespace ToServer = protocol::ToServer;
using protocol::Channel;
using protocol::DisconnectReason;
using protocol::MessageCodec;
using protocol::RpcTarget;
using protocol::Value;

// A failed encoding marks the test as failed but does not stop it, so the caller still gets
// whatever bytes were written.
std::vector<uint8_t> Encoded(const ToServer::Message& m) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(MessageCodec::Encode(m, bytes));
  return bytes;
}

// A raw peer welcomed at the master.
bool Welcome(RoomTestBed& bed, RawPeer& peer) {
  if (!peer.Connect()) return false;
  peer.Send(Channel::Reliable, Encoded(ToServer::Hello{RoomTestBed::kVersion}));
  // The first message of any kind ends the wait, so the peer must not have received anything
  // before its hello.
  return bed.PumpUntil([&] { return !peer.Received().empty(); });
}

TEST(HostileClientTest, SilentConnectionsLoseTheirSlotAtTheHelloDeadline) {
  roomd::ServerOptions options;
  // Three silent peers and the polite one fill all four slots, so the server is full when the
  // deadline strikes.
  options.maxClients = 4;
  options.helloTimeoutMs = 300;
  RoomTestBed bed(options);
  engine::LogCapture log;
  std::vector<std::unique_ptr<RawPeer>> silent;
  for (int i = 0; i < 3; ++i) {
    silent.push_back(std::make_unique<RawPeer>(bed));
    ASSERT_TRUE(silent.back()->Connect());
  }
  RawPeer polite(bed);
  ASSERT_TRUE(Welcome(bed, polite));
  ASSERT_EQ(bed.Server().ClientCount(), 4u);

  // Only the polite peer may remain. The 3 s limit leaves ample room for the 300 ms deadline.
  ASSERT_TRUE(bed.PumpUntil([&] { return bed.Server().ClientCount() == 1; }, 3s));
  EXPECT_EQ(log.Count("no valid hello within 300 ms"), 3);
  for (auto& peer : silent) {
    ASSERT_TRUE(bed.PumpUntil([&] { return peer->Disconnected(); }));
    EXPECT_EQ(peer->DisconnectData(), static_cast<uint32_t>(DisconnectReason::BadHandshake));
  }
  EXPECT_FALSE(polite.Disconnected());
  // The slots are free again.
  RoomTestClient& client = bed.AddClient();
  EXPECT_TRUE(bed.Connect(client));
}

TEST(HostileClientTest, AFloodOfRefusedRequestsWritesAFewLinesAndACount) {
  RoomTestBed bed;
  std::vector<RoomTestClient*> m = bed.MakeRoom(2, "r");
  RoomTestClient& flooder = *m[1];
  engine::LogCapture log;
  constexpr int kFlood = 2000;
  for (int i = 0; i < kFlood; ++i) {
    ASSERT_TRUE(flooder->SendRpc(RoomMessages::Call(9001, "Nowhere", RpcTarget::Others)));
    // Pumping after each 200 calls (i = 199, 399 and so on, ten times in all) lets the server work
    // through the flood in portions.
    if (i % 200 == 199) bed.PumpFor(1ms);
  }
  // The dropped counter includes messages that got no log line, so it shows when the whole flood
  // has been handled.
  ASSERT_TRUE(bed.PumpUntil([&] { return bed.Server().Stats().dropped >= kFlood; }, 10s));
  EXPECT_EQ(log.Count("unknown view 9001"), roomd::DropLog::kLinesPerWindow);
  // Well-formed calls to an unknown view are refused one by one but do not cost the client its
  // connection, unlike the malformed messages in the next test.
  EXPECT_FALSE(flooder.Has<platform::room::Disconnected>([](auto&) { return true; }));

  // The count of the rest is written when its window ends or the client goes.
  bed.RemoveClient(flooder);
  ASSERT_TRUE(bed.PumpUntil([&] { return bed.Server().ClientCount() == 1; }));
  EXPECT_TRUE(log.Contains("client 2: " + std::to_string(kFlood - roomd::DropLog::kLinesPerWindow) +
                           " more dropped messages not logged"));
}

TEST(HostileClientTest, AClientThatKeepsSendingMalformedMessagesIsDropped) {
  RoomTestBed bed;
  std::vector<RoomTestClient*> m = bed.MakeRoom(2, "r");
  RawPeer peer(bed);
  ASSERT_TRUE(Welcome(bed, peer));
  peer.Send(Channel::Reliable, Encoded(ToServer::JoinRoom{"r"}));
  // The count of 2 matters: the first member already saw one PlayerEntered when MakeRoom added the
  // second member, and the raw peer is the next.
  ASSERT_TRUE(bed.WaitFor<ToClient::PlayerEntered>(*m[0], 2));

  engine::LogCapture log;
  // The first byte is the right protocol version, so it is the byte after it, where the message
  // kind belongs, that makes the message malformed.
  for (int i = 0; i < 200; ++i)
    peer.Send(Channel::Reliable, std::vector<uint8_t>{protocol::kProtocolVersion, 0xEE});
  ASSERT_TRUE(bed.PumpUntil([&] { return peer.Disconnected(); }));
  EXPECT_EQ(peer.DisconnectData(), static_cast<uint32_t>(DisconnectReason::BadHandshake));
  // The sums must agree: the client goes at its 33rd malformed message, ten of them got a line of
  // their own, and the closing count reports the other 23.
  EXPECT_TRUE(log.Contains("dropped client 3: 33 malformed messages"));
  EXPECT_EQ(log.Count("dropped a malformed message"), roomd::DropLog::kLinesPerWindow);
  EXPECT_TRUE(log.Contains("client 3: 23 more dropped messages not logged"));
  // It left the room like any leaver.
  ASSERT_TRUE(bed.WaitFor<ToClient::PlayerLeft>(*m[0]));
  EXPECT_EQ(m[0]->Last<ToClient::PlayerLeft>()->actorNumber, 3);
}

TEST(HostileClientTest, AMessageOverTheSizeLimitIsDroppedWithALogLine) {
  RoomTestBed bed;
  RawPeer peer(bed);
  ASSERT_TRUE(Welcome(bed, peer));
  engine::LogCapture log;
  // One byte over the limit: 1048576 + 1 = 1048577, the size the log line must name. The version
  // and kind bytes are filled in properly, so the header gives no other ground for refusal.
  std::vector<uint8_t> big(protocol::WireLimits::kMaxMessageBytes + 1, 0);
  big[0] = protocol::kProtocolVersion;
  big[1] = static_cast<uint8_t>(protocol::MessageKind::SetNickName);
  peer.Send(Channel::Reliable, big);
  ASSERT_TRUE(bed.PumpUntil([&] { return log.Contains("over the 1048576-byte limit"); }, 10s));
  EXPECT_TRUE(log.Contains("dropped a message of 1048577 bytes from client 1"));
  EXPECT_FALSE(peer.Disconnected());
}

// Seven senders flush their calls before the server runs, so that it finds far more of them
// waiting than it handles in one service round.
TEST(HostileClientTest, AFloodOfCallsArrivesWholeAndInOrder) {
  RoomTestBed bed;
  std::vector<RoomTestClient*> m = bed.MakeRoom(8, "r");
  RoomTestClient& receiver = *m[0];
  constexpr int kCalls = 1500;
  for (size_t s = 1; s < m.size(); ++s) {
    for (int i = 0; i < kCalls; ++i) {
      ASSERT_TRUE((*m[s])->SendRpc(RoomMessages::Call(7, "Seq", RpcTarget::Others, {Value(i)})));
    }
    (*m[s])->Flush();
  }
  // Seven senders with 1500 calls each make 10500 calls for the receiver.
  const size_t total = kCalls * (m.size() - 1);
  ASSERT_TRUE(bed.PumpUntil([&] { return receiver.Count<ToClient::Rpc>() >= total; }, 30s))
      << "arrived " << receiver.Count<ToClient::Rpc>() << " of " << total;
  // A sender's entry starts at 0 on first use and goes up with each call, so a lost, repeated or
  // swapped call breaks the comparison. Calls of different senders may interleave freely.
  std::map<int32_t, int> next;  // by sender
  for (const ToClient::Rpc& rpc : receiver.All<ToClient::Rpc>()) {
    ASSERT_EQ(rpc.args, protocol::ValueArray{Value(next[rpc.senderActor]++)}) << "from " << rpc.senderActor;
  }
}

}  // namespace
