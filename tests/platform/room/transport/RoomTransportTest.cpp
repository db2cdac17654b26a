/*
 * Drives the client's room transport over real ENet sockets on the local machine, through
 * connecting, refused requests, disconnecting, time-outs and stream traffic. The other end is
 * either the test bed's server or a bare ENet host that the test can silence or make send any
 * bytes. Data moves while the bed pumps its members, so tests issue a request, pump until an event
 * or condition appears, and then check the recorded events, the transport's state and the log.
 */
#include "platform/room/transport/RoomTransport.h"

#include <enet/enet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "platform/room/protocol/MessageCodec.h"
#include "platform/room/transport/EnetPackets.h"
#include "platform/room/transport/EnetRuntime.h"
#include "tests/testkit/room/RoomMessages.h"
#include "tests/testkit/room/RoomTestBed.h"

namespace platform::room {
namespace {

using namespace testkit::room;
using protocol::Channel;
using protocol::MessageCodec;
using protocol::Value;
using State = RoomTransport::State;
namespace ToClient = protocol::ToClient;
namespace ToServer = protocol::ToServer;

// A bare ENet host standing in for roomd: it answers nothing unless the test sends.
class FakeService {
 public:
  // The host registers itself with the bed and is serviced whenever the bed pumps. The bed must
  // outlive it, since the destructor calls back into the bed.
  explicit FakeService(RoomTestBed& bed) : _bed(bed) {
    EnetRuntime::Initialize();
    // Zeroed, so the port is 0 and the system picks a free one; tests then do not compete for a
    // fixed port.
    ENetAddress address{};
    enet_address_set_host(&address, "127.0.0.1");
    _host = enet_host_create(&address, 4, protocol::kChannelCount, 0, 0);
    ENetAddress bound{};
    // Reads back the port the system chose, which clients need in order to connect.
    enet_socket_get_address(_host->socket, &bound);
    port = bound.port;
    _pump = _bed.AddPump([this] { Service(); });
  }
  ~FakeService() {
    // The pump goes first: its callback uses the host, which the next line frees.
    _bed.RemovePump(_pump);
    enet_host_destroy(_host);
  }
  // Needs a connected client: peer is null until Service has seen a connect event.
  void Send(Channel channel, const ToClient::Message& message) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(MessageCodec::Encode(message, bytes));
    SendBytes(channel, bytes);
  }
  // Sends the bytes as given, without the codec, so a test can put a malformed message on the
  // wire.
  void SendBytes(Channel channel, std::span<const uint8_t> bytes) { EnetPackets::Send(peer, channel, bytes); }
  // Silent: stops servicing, so a client hears nothing more.
  bool serviced = true;
  uint16_t port = 0;
  // The client that connected last.
  ENetPeer* peer = nullptr;
  // Counts packets on all channels without reading them.
  int received = 0;

 private:
  void Service() {
    ENetEvent event;
    // A wait of 0 keeps the bed's loop from blocking, and the loop drains what is pending.
    // Checking serviced first means a silenced host does not even acknowledge a connection.
    while (serviced && enet_host_service(_host, &event, 0) > 0) {
      if (event.type == ENET_EVENT_TYPE_CONNECT) peer = event.peer;
      if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        ++received;
        // ENet hands a received packet over to the caller, who has to free it.
        enet_packet_destroy(event.packet);
      }
    }
  }

  RoomTestBed& _bed;
  ENetHost* _host = nullptr;
  int _pump = 0;
};

TEST(RoomTransportTest, ConnectingToAServiceThatNeverAnswersFails) {
  RoomTestBed bed;
  FakeService silent(bed);
  // Set before connecting, so the handshake gets no reply. The socket is still open, which makes
  // this a service that is silent rather than absent.
  silent.serviced = false;
  RoomTestClient& client = bed.AddClient();
  ASSERT_TRUE(client->Connect("127.0.0.1", silent.port, RoomTestBed::kVersion, RoomTestBed::FastTimeouts()));
  EXPECT_EQ(client->GetState(), State::Connecting);
  ASSERT_TRUE(bed.WaitFor<Disconnected>(client, 1, 5s));
  EXPECT_EQ(client.Last<Disconnected>()->cause, DisconnectCause::ConnectFailed);
  EXPECT_EQ(client->GetState(), State::Disconnected);
}

TEST(RoomTransportTest, RequestsOutsideTheirStateAreRefusedWithALogLine) {
  RoomTestBed bed;
  RoomTestClient& client = bed.AddClient();
  engine::LogCapture log;
  RoomTransport& t = client.Transport();
  // With no connection yet, requests return false at once and leave a warning naming the request
  // and the state.
  EXPECT_FALSE(t.JoinRandomRoom({}));
  EXPECT_FALSE(t.CreateRoom(RoomMessages::MatchRoom(2)));
  EXPECT_FALSE(t.SetNickName("n"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "JoinRandom refused: the client is disconnected"));

  ASSERT_TRUE(bed.Connect(client));
  // At the master, a second Connect and the requests that need a room are refused.
  EXPECT_FALSE(t.Connect("127.0.0.1", bed.Port(), RoomTestBed::kVersion));
  EXPECT_FALSE(t.LeaveRoom());
  EXPECT_FALSE(t.SendRpc(RoomMessages::Call(1001, "m", protocol::RpcTarget::All)));
  EXPECT_FALSE(t.SendStreams({{1001, {Value(1)}}}));
  EXPECT_FALSE(t.Instantiate(RoomMessages::Object({1001})));
  EXPECT_FALSE(t.Destroy(1001));
  EXPECT_FALSE(t.SetRoomProperties({}));
  EXPECT_FALSE(t.SetPlayerProperties({}));
  EXPECT_FALSE(t.SetMasterClient(1));
  EXPECT_FALSE(t.LoadLevel("l"));
  EXPECT_TRUE(log.Contains("Rpc refused: the client is at the master"));

  // Malformed requests never leave the client.
  ASSERT_TRUE(bed.CreateRoom(client, RoomMessages::MatchRoom(2)));
  // Inside a room the state allows an Rpc, so this one is stopped by its NaN argument. The
  // server's dropped count of 0 then shows that nothing malformed reached it.
  EXPECT_FALSE(t.SendRpc(RoomMessages::Call(1001, "m", protocol::RpcTarget::All, {Value(std::nanf(""))})));
  EXPECT_TRUE(log.Contains("not sent: a malformed Rpc"));
  EXPECT_EQ(bed.Server().Stats().dropped, 0u);
}

TEST(RoomTransportTest, DisconnectSaysGoodbyeAndTheClientCanConnectAgain) {
  RoomTestBed bed;
  std::vector<RoomTestClient*> m = bed.MakeRoom(2, "r");
  RoomTestClient& leaver = *m[1];
  leaver->Disconnect();
  // Leaving takes an exchange with the server, so the client first waits in Disconnecting, where
  // it already refuses to send.
  EXPECT_EQ(leaver->GetState(), State::Disconnecting);
  EXPECT_FALSE(leaver->SendRpc(RoomMessages::Call(2001, "m", protocol::RpcTarget::All)));
  ASSERT_TRUE(bed.WaitFor<Disconnected>(leaver));
  EXPECT_EQ(leaver.Last<Disconnected>()->cause, DisconnectCause::ClientRequest);
  EXPECT_EQ(leaver->LocalActor(), 0);
  // The goodbye tells the room at once, without waiting for a time-out.
  ASSERT_TRUE(bed.WaitFor<ToClient::PlayerLeft>(*m[0], 1, 1s));
  EXPECT_EQ(bed.Server().ClientCount(), 1u);

  ASSERT_TRUE(bed.Connect(leaver));
  ASSERT_TRUE(bed.JoinRoom(leaver, "r"));
  // The client had number 2 before; coming back gives it the next number, not the old one.
  EXPECT_EQ(leaver.Actor(), 3);
}

TEST(RoomTransportTest, IdleOnlyOnceWhatWasSentHasArrivedBothWays) {
  RoomTestBed bed;
  std::vector<RoomTestClient*> m = bed.MakeRoom(2, "r");
  auto settled = [&] { return bed.Server().Idle() && (*m[0])->Idle() && (*m[1])->Idle(); };
  // Traffic from setting up the room has to end before the count is taken, or a late notice would
  // be mistaken for the one under test.
  ASSERT_TRUE(bed.PumpUntil(settled));
  size_t changes = m[1]->Count<ToClient::RoomPropertiesChanged>();
  ASSERT_TRUE((*m[0])->SetRoomProperties({{"k", Value(1)}}));
  EXPECT_FALSE((*m[0])->Idle());  // queued, not yet sent
  ASSERT_TRUE(bed.PumpUntil(settled));
  // Idle came only after the server relayed the change and the other member read it.
  EXPECT_EQ(m[1]->Count<ToClient::RoomPropertiesChanged>(), changes + 1);
}

TEST(RoomTransportTest, DisconnectBeforeTheServiceAnswersEndsAtOnce) {
  RoomTestBed bed;
  FakeService silent(bed);
  silent.serviced = false;
  // A transport without the test client around it, so that this test does the polling itself.
  RoomTransport t;
  ASSERT_TRUE(t.Connect("127.0.0.1", silent.port, RoomTestBed::kVersion));
  // The handshake has not finished, so there is no one to say goodbye to. The event is ready at
  // the first Poll, with no pumping in between, and comes only once.
  t.Disconnect();
  std::optional<RoomEvent> event = t.Poll();
  ASSERT_TRUE(event.has_value());
  EXPECT_EQ(std::get<Disconnected>(*event).cause, DisconnectCause::ClientRequest);
  EXPECT_EQ(t.GetState(), State::Disconnected);
  EXPECT_FALSE(t.Poll().has_value());
}

TEST(RoomTransportTest, ShutdownAndLostServiceAreToldApart) {
  RoomTestBed bed;
  RoomTestClient& a = bed.AddClient();
  RoomTestClient& b = bed.AddClient();
  // Only b gets the short time-outs; a must still be connected when the server shuts down later.
  ASSERT_TRUE(bed.Connect(a) && bed.Connect(b, RoomTestBed::kVersion, RoomTestBed::FastTimeouts()));

  // Returning true swallows the datagram, so acknowledgements are lost as well.
  b->SetIncomingFilter([](std::span<const uint8_t>) { return true; });  // b hears nothing more
  ASSERT_TRUE(b->SetNickName("unanswered"));  // something reliable that is never acknowledged
  ASSERT_TRUE(bed.WaitFor<Disconnected>(b, 1, 5s));
  EXPECT_EQ(b.Last<Disconnected>()->cause, DisconnectCause::TimedOut);

  bed.Server().Shutdown();
  ASSERT_TRUE(bed.WaitFor<Disconnected>(a));
  EXPECT_EQ(a.Last<Disconnected>()->cause, DisconnectCause::ServerShutdown);
}

TEST(RoomTransportTest, StreamTickIsSplitIntoDatagramsThatFitTheMtu) {
  RoomTestBed bed;
  size_t largest = 0;
  // Only measures: returning false lets the datagram through.
  bed.Server().SetIncomingFilter([&](std::span<const uint8_t> datagram) {
    largest = std::max(largest, datagram.size());
    return false;
  });
  std::vector<RoomTestClient*> m = bed.MakeRoom(2, "r");
  RoomTestClient& writer = *m[1];
  std::vector<int32_t> views = {2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008};
  ASSERT_TRUE(writer->Instantiate(RoomMessages::Object(views)));
  std::vector<protocol::StreamEntry> tick;
  // Eight texts of 300 characters make 2400 bytes, more than one datagram holds. The letter
  // differs by view, 2001 % 26 = 25 giving 'z' and 2002 % 26 = 0 giving 'a', so swapped contents
  // would be noticed.
  for (int32_t v : views) tick.push_back({v, {Value(std::string(300, 'a' + v % 26)), Value(v)}});

  std::set<int32_t> seen;
  size_t streams = 0;
  // Stream messages may be lost, so the same tick is sent again until the other member has seen
  // all eight views, at most 50 times.
  for (int attempt = 0; attempt < 50 && seen.size() < views.size(); ++attempt) {
    ASSERT_TRUE(writer->SendStreams(tick));
    bed.PumpFor(20ms);
    // All returns the whole history, so the count starts over on each attempt.
    streams = 0;
    for (const auto& s : (*m[0]).All<ToClient::Stream>()) {
      ++streams;
      for (const auto& e : s.entries) {
        // The ids run on from 2001, so 2003 is compared with tick[2].
        EXPECT_EQ(e, tick.at(e.viewId - 2001));
        seen.insert(e.viewId);
      }
    }
  }
  EXPECT_EQ(seen.size(), views.size());
  EXPECT_GE(streams, 3u);
  EXPECT_LE(largest, static_cast<size_t>(ENET_HOST_DEFAULT_MTU));
}

TEST(RoomTransportTest, MalformedOrMisroutedNoticesFromTheServiceAreDropped) {
  RoomTestBed bed;
  FakeService fake(bed);
  RoomTestClient& client = bed.AddClient();
  ASSERT_TRUE(client->Connect("127.0.0.1", fake.port, RoomTestBed::kVersion));
  // Once the hello has arrived the host knows its peer, which the sends below rely on.
  ASSERT_TRUE(bed.PumpUntil([&] { return fake.received == 1; }));  // the hello

  engine::LogCapture log;
  // A valid version and kind, but a body that does not decode.
  const uint8_t garbage[] = {1, 69, 0xFF};
  fake.SendBytes(Channel::Reliable, garbage);
  fake.Send(Channel::Stream, ToClient::PlayerLeft{3});                      // notices travel reliably only
  fake.Send(Channel::Reliable, ToClient::Stream{2, {{2001, {Value(1)}}}});  // cached streams do
  fake.Send(Channel::Reliable, ToClient::ConnectedToMaster{});
  // Sent last on the reliable channel, so the two reliable messages before it have been handled by
  // the time it arrives.
  ASSERT_TRUE(bed.WaitFor<ToClient::ConnectedToMaster>(client));
  // The cached stream and ConnectedToMaster; the garbage and the misrouted notice left no event.
  EXPECT_EQ(client.Events().size(), 2u);
  EXPECT_EQ(client.Count<ToClient::Stream>(), 1u);
  EXPECT_EQ(client->GetState(), State::ConnectedToMaster);
  EXPECT_TRUE(log.Contains("dropped a malformed message from the room service (kind 69)"));
  EXPECT_TRUE(log.Contains("dropped a notice that came on the stream channel"));
}

}  // namespace
}  // namespace platform::room
