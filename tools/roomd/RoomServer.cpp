/*
 * Runs the relay on one ENet host. A service round takes ENet events, passes decoded messages to
 * the lobby, then handles the held stream messages, expires late hellos and flushes the outboxes.
 * The lobby and the room directory are given Impl as their Relay, so what they send comes back
 * through Send and waits in an outbox per session. Sessions, peers and outboxes share the session
 * id as key, and each accepted ENet peer carries that id in its data field. Start has to succeed
 * before Service does anything.
 */
#include "tools/roomd/RoomServer.h"

#include <enet/enet.h>

#include <chrono>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "platform/room/protocol/MessageCodec.h"
#include "platform/room/transport/EnetHooks.h"
#include "platform/room/transport/EnetPackets.h"
#include "platform/room/transport/EnetRuntime.h"
#include "tools/roomd/DropLogs.h"
#include "tools/roomd/HelloDeadlines.h"
#include "tools/roomd/IncomingStreams.h"
#include "tools/roomd/Lobby.h"
#include "tools/roomd/OutgoingBudget.h"
#include "tools/roomd/PacketRef.h"
#include "tools/roomd/PeerOutbox.h"
#include "tools/roomd/Room.h"
#include "tools/roomd/RoomDirectory.h"
#include "tools/roomd/ServerLimits.h"
#include "tools/roomd/Session.h"

namespace roomd {

using platform::room::DatagramFilter;
using platform::room::EnetHooks;
using platform::room::EnetPackets;
using platform::room::protocol::Channel;
using platform::room::protocol::DisconnectReason;
using platform::room::protocol::MessageCodec;
using platform::room::protocol::MessageKind;
namespace ToClient = platform::room::protocol::ToClient;
namespace ToServer = platform::room::protocol::ToServer;

namespace {

using Clock = std::chrono::steady_clock;

// Keeps one Service() call bounded under a flood.
constexpr int kMaxEventsPerService = 4096;
// ENet reassembles messages up to this, so one a little over the protocol's limit is seen and
// logged before it is dropped.
constexpr size_t kEnetPacketLimit = platform::room::protocol::WireLimits::kMaxMessageBytes + (64u << 10);
// Kernel socket buffers: a burst of datagrams while the server is busy (or not scheduled) waits
// instead of being dropped and resent later (the kernel caps it at net.core.rmem_max / wmem_max).
constexpr int kSocketBufferBytes = 4 << 20;

MessageKind KindOf(const ToServer::Message& message) {
  return std::visit([](const auto& m) { return std::decay_t<decltype(m)>::kKind; }, message);
}

}  // namespace

class RoomServer::Impl final : public Relay {
 public:
  // Members initialise in declaration order, whatever the order here: _options has to come before
  // _helloDeadlines, which reads its timeout, and _rooms before _lobby, which takes a reference to
  // it.
  explicit Impl(ServerOptions options)
      : _options(std::move(options)),
        _rooms(*this),
        _lobby(_rooms, *this),
        _helloDeadlines(std::chrono::milliseconds(_options.helloTimeoutMs)) {}

  ~Impl() override {
    if (_host == nullptr) return;
    for (auto& [id, peer] : _peers) {
      // No later service call will run, so the notice is sent at once instead of being queued for
      // an acknowledged disconnect.
      enet_peer_disconnect_now(peer, static_cast<enet_uint32>(DisconnectReason::ServerShutdown));
    }
    EnetHooks::RemoveFilter(_host);
    enet_host_destroy(_host);
  }

  bool Start() {
    // A second Start on a listening server returns true without binding again. When the runtime
    // fails to initialise, _host is still null and the same expression gives false.
    if (_host != nullptr || !platform::room::EnetRuntime::Initialize()) return _host != nullptr;
    ENetAddress address{};
    if (enet_address_set_host(&address, _options.host.c_str()) != 0) {
      engine::Log::Error("roomd", "cannot resolve the listen address " + _options.host);
      return false;
    }
    address.port = _options.port;
    _host = enet_host_create(&address, _options.maxClients, platform::room::protocol::kChannelCount, 0, 0);
    if (_host == nullptr) {
      engine::Log::Error("roomd", "cannot listen on " + _options.host + ":" + std::to_string(_options.port));
      return false;
    }
    _host->maximumPacketSize = kEnetPacketLimit;
    enet_socket_set_option(_host->socket, ENET_SOCKOPT_RCVBUF, kSocketBufferBytes);
    enet_socket_set_option(_host->socket, ENET_SOCKOPT_SNDBUF, kSocketBufferBytes);
    // A filter set before Start could only be stored, as there was no host to install it on.
    if (_filter) EnetHooks::InstallFilter(_host, _filter);
    ENetAddress bound{};
    enet_socket_get_address(_host->socket, &bound);
    _port = bound.port;
    return true;
  }

  uint16_t Port() const { return _port; }

  void Service(uint32_t timeoutMs) {
    if (_host == nullptr) return;
    ENetEvent event;
    int result = enet_host_service(_host, &event, timeoutMs);
    // Read after the wait, so that the deadlines, log limits and budgets of this round share one
    // current time.
    _now = Clock::now();
    // Every event taken is handled: a packet left unhandled would be lost and leak.
    for (int handled = 0; result > 0;) {
      Handle(event);
      // Tested before the next event is fetched: at the cap, whatever is left stays inside ENet
      // for the next round. A result of 0 (nothing ready) or below (an error) ends the loop as
      // well.
      if (++handled == kMaxEventsPerService) break;
      result = enet_host_service(_host, &event, 0);
    }
    // The order matters from here on. Hellos that arrived this round have been handled before the
    // deadlines are tested, and the flush comes last so that it carries what the earlier steps
    // queued.
    HandleHeldStreams();
    ExpireHellos();
    _dropLogs.Flush(_now, false);
    FlushOutboxes();
  }

  bool Idle() const { return _host == nullptr || EnetHooks::Idle(_host); }

  void Shutdown() {
    if (_host == nullptr) return;
    _dropLogs.Flush(_now, true);
    // Has to come before the disconnects, because enet_peer_disconnect discards what a peer still
    // has queued.
    FlushOutboxes();
    for (auto& [id, peer] : _peers) {
      _sessions.at(id).stage = Session::Stage::Closing;
      // This only starts the disconnect. The caller has to keep calling Service for the
      // acknowledgements to be taken in and the sessions removed.
      enet_peer_disconnect(peer, static_cast<enet_uint32>(DisconnectReason::ServerShutdown));
    }
    enet_host_flush(_host);
  }

  void SetIncomingFilter(DatagramFilter filter) {
    _filter = std::move(filter);
    if (_host != nullptr) EnetHooks::InstallFilter(_host, _filter);
  }

  ServerStats Stats() const {
    ServerStats stats = _stats;
    // The datagram counts are read from ENet at the time of the call and stay 0 before Start.
    if (_host != nullptr) {
      stats.datagramsIn = _host->totalReceivedPackets;
      stats.datagramsOut = _host->totalSentPackets;
    }
    return stats;
  }
  size_t RoomCount() const { return _rooms.RoomCount(); }
  size_t ClientCount() const { return _sessions.size(); }

  // Encoded once; one packet waits in the outbox of every session until the round's flush.
  void Send(std::span<const SessionId> sessions, Channel channel, const ToClient::Message& message) override {
    if (sessions.empty()) return;
    std::vector<uint8_t> bytes;
    if (!MessageCodec::Encode(message, bytes)) {
      engine::Log::Error("roomd", "could not encode a notice; not sent");
      return;
    }
    ENetPacket* made = EnetPackets::Make(channel, bytes);
    if (made == nullptr) return;
    const PacketRef packet(made);
    const std::optional<uint64_t> key = PeerOutbox::StreamKey(channel, message);
    for (SessionId id : sessions) {
      // Without this test, the lookup below would create an outbox for a client that Forget has
      // already removed.
      if (!_peers.contains(id)) continue;
      PeerOutbox& outbox = _outboxes[id];
      // Tested before queueing, so a session is listed once, when its outbox stops being empty.
      // Three messages in one round still give one entry, and an outbox with values held back from
      // an earlier round is listed already.
      if (outbox.Empty()) _dirty.push_back(id);
      if (key) {
        outbox.QueueStream(*key, packet.Get());
      } else {
        outbox.QueueReliable(packet.Get());
      }
      ++_stats.delivered;
    }
  }

  // Attributed to the client whose message is being handled, whose lines are rate-limited.
  void Drop(std::string_view line) override {
    ++_stats.dropped;
    // With no message being handled, as when OnConnect refuses a version, there is no session to
    // charge and the line goes under kUnwelcomed.
    _dropLogs.Write(_handling != nullptr ? _handling->id : DropLogs::kUnwelcomed, line, _now);
  }

 private:
  void Handle(const ENetEvent& event) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        OnConnect(event.peer, event.data);
        break;
      case ENET_EVENT_TYPE_RECEIVE:
        // When this returns true, _incomingStreams has taken the packet and it must not be
        // destroyed here. Any other packet is destroyed only after OnReceive, whose span points
        // into its data.
        if (HoldStream(event)) break;
        OnReceive(event.peer, event.channelID,
                  std::span<const uint8_t>(event.packet->data, event.packet->dataLength));
        enet_packet_destroy(event.packet);
        break;
      case ENET_EVENT_TYPE_DISCONNECT:
        OnDisconnect(event.peer);
        break;
      case ENET_EVENT_TYPE_NONE:
        break;
    }
  }

  // A welcomed client's stream messages wait for the end of the round (IncomingStreams).
  bool HoldStream(const ENetEvent& event) {
    if (event.channelID != static_cast<uint8_t>(Channel::Stream)) return false;
    const Session* session = SessionOf(event.peer);
    // Hold comes last in the condition because it takes the packet, which may happen only once the
    // stage is known. Stream packets from clients not yet welcomed go to OnReceive at once.
    return session != nullptr && session->stage == Session::Stage::AtMaster &&
           _incomingStreams.Hold(session->id, event.packet);
  }

  void HandleHeldStreams() {
    _incomingStreams.HandleAll([this](SessionId id, std::span<const uint8_t> bytes) {
      // Handling an earlier message can evict this client, so the peer is looked up by id each
      // time.
      auto peer = _peers.find(id);
      if (peer != _peers.end()) OnReceive(peer->second, static_cast<uint8_t>(Channel::Stream), bytes);
    });
  }

  void OnConnect(ENetPeer* peer, uint32_t data) {
    if (data != platform::room::protocol::kProtocolVersion) {
      // Null reads back as session id 0, which is not given out because ids start at 1. Later
      // events of this peer therefore find no session.
      peer->data = nullptr;
      enet_peer_disconnect(peer, static_cast<enet_uint32>(DisconnectReason::BadHandshake));
      Drop("refused a client of protocol version " + std::to_string(data));
      return;
    }
    SessionId id = _nextSession++;
    _sessions.emplace(id, Session(id));
    _peers.emplace(id, peer);
    // Stores the id rather than a Session pointer, so a lookup after Forget finds nothing instead
    // of following a dangling pointer.
    peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
    EnetHooks::ApplyTimeouts(peer, _options.timeouts);
    _helloDeadlines.Add(id, _now);
  }

  // A connection that has not said a valid hello in time gives its slot back at once.
  void ExpireHellos() {
    for (SessionId id : _helloDeadlines.Expired(_now)) {
      auto it = _sessions.find(id);
      // The id may belong to a client that has left or been welcomed since. A Closing session is
      // not skipped: a refused client that never acknowledges its disconnect still gives up its
      // slot here.
      if (it == _sessions.end() || it->second.stage == Session::Stage::AtMaster) continue;
      engine::Log::Warning("roomd", "dropped client " + std::to_string(id) + ": no valid hello within " +
                                        std::to_string(_options.helloTimeoutMs) + " ms");
      Evict(it->second, DisconnectReason::BadHandshake);
    }
  }

  // Ends a connection now, without waiting for the client to acknowledge.
  void Evict(Session& session, DisconnectReason reason) {
    // Copied because Forget destroys the session this reference points to; callers must not touch
    // it afterwards. enet_peer_disconnect_now raises no disconnect event, so OnDisconnect will not
    // run and its cleanup has to happen here, with the lobby told while the session still exists.
    SessionId id = session.id;
    ENetPeer* peer = _peers.at(id);
    _lobby.Disconnected(session);
    peer->data = nullptr;
    enet_peer_disconnect_now(peer, static_cast<enet_uint32>(reason));
    Forget(id);
  }

  void Forget(SessionId id) {
    // The id may remain in _dirty and _helloDeadlines; FlushOutboxes and ExpireHellos pass over
    // ids that have no session.
    _dropLogs.Forget(id, _now);
    _incomingStreams.Forget(id);
    _outboxes.erase(id);
    _peers.erase(id);
    _sessions.erase(id);
  }

  // Once per service round: every outbox goes to ENet, then out, so that each client gets as few
  // datagrams as its messages fit in. Stream values a spent room budget holds back wait.
  void FlushOutboxes() {
    std::erase_if(_dirty, [this](SessionId id) {
      auto session = _sessions.find(id);
      auto outbox = _outboxes.find(id);
      if (session == _sessions.end() || outbox == _outboxes.end()) return true;
      // Members of a room draw on the same budget, while a client outside any room is flushed
      // without one.
      OutgoingBudget* budget = session->second.room != nullptr ? &session->second.room->Budget() : nullptr;
      if (budget != nullptr) budget->Refill(_now);
      // True takes the session off the dirty list; false keeps it there, so the next round tries
      // again.
      return outbox->second.Flush(_peers.at(id), budget);
    });
    enet_host_flush(_host);
  }

  Session* SessionOf(ENetPeer* peer) {
    auto it = _sessions.find(static_cast<SessionId>(reinterpret_cast<uintptr_t>(peer->data)));
    return it == _sessions.end() ? nullptr : &it->second;
  }

  void OnReceive(ENetPeer* peer, uint8_t channel, std::span<const uint8_t> bytes) {
    Session* session = SessionOf(peer);
    // Once a refusal or shutdown has begun, whatever the client still sends is ignored without
    // being counted.
    if (session == nullptr || session->stage == Session::Stage::Closing) return;
    _handling = session;
    Receive(*session, peer, channel, bytes);
    // Cleared before a possible Evict, which destroys the session it points to.
    _handling = nullptr;
    // Tested here and not in Receive, which still uses the session after counting. With a limit of
    // 32, the 33rd malformed message ends the connection.
    if (session->malformed > ServerLimits::kMaxMalformedMessages) {
      engine::Log::Warning("roomd", "dropped client " + std::to_string(session->id) + ": " +
                                        std::to_string(session->malformed) + " malformed messages");
      Evict(*session, DisconnectReason::BadHandshake);
    }
  }

  void Receive(Session& session, ENetPeer* peer, uint8_t channel, std::span<const uint8_t> bytes) {
    std::string from = " from client " + std::to_string(session.id);
    // Checked before decoding, so an oversized message costs no parsing. It counts as malformed
    // even before the hello.
    if (bytes.size() > platform::room::protocol::WireLimits::kMaxMessageBytes) {
      ++session.malformed;
      return Drop("dropped a message of " + std::to_string(bytes.size()) + " bytes" + from + ": over the " +
                  std::to_string(platform::room::protocol::WireLimits::kMaxMessageBytes) + "-byte limit");
    }
    ToServer::Message message;
    bool decoded = MessageCodec::Decode(bytes, message);
    if (session.stage == Session::Stage::AwaitingHello) {
      // Before the hello, bytes that do not decode are passed on as null and end in a refusal, not
      // in the malformed count.
      return Handshake(session, peer, decoded ? &message : nullptr);
    }
    if (!decoded) {
      ++session.malformed;
      return Drop("dropped a malformed message (kind " + std::to_string(MessageCodec::PeekKind(bytes)) +
                  ", " + std::to_string(bytes.size()) + " bytes)" + from);
    }
    bool onStreamChannel = channel == static_cast<uint8_t>(Channel::Stream);
    // Compares two booleans, so it catches both mistakes: a Stream message on another channel and
    // any other message on the stream channel.
    if (std::holds_alternative<ToServer::Stream>(message) != onStreamChannel) {
      ++session.malformed;
      return Drop("dropped " + std::string(MessageCodec::KindName(KindOf(message))) + from +
                  ": wrong channel");
    }
    ++_stats.received;
    _lobby.Handle(session, message);
  }

  void Handshake(Session& session, ENetPeer* peer, const ToServer::Message* message) {
    const auto* hello = message != nullptr ? std::get_if<ToServer::Hello>(message) : nullptr;
    // The version text must be 1 to 64 bytes long. A first message that fails this, or is not a
    // Hello, gets no second try.
    if (hello == nullptr || hello->appVersion.empty() ||
        hello->appVersion.size() > ServerLimits::kMaxNameBytes) {
      session.stage = Session::Stage::Closing;
      // This disconnect waits for the client's acknowledgement, so the session stays until
      // OnDisconnect or ExpireHellos removes it.
      enet_peer_disconnect(peer, static_cast<enet_uint32>(DisconnectReason::BadHandshake));
      return Drop("refused client " + std::to_string(session.id) + ": no valid hello");
    }
    ++_stats.received;
    session.appVersion = hello->appVersion;
    // From here on the hello deadline no longer applies and stream packets are held until the end
    // of the round.
    session.stage = Session::Stage::AtMaster;
    SendTo(session.id, ToClient::ConnectedToMaster{});
  }

  void OnDisconnect(ENetPeer* peer) {
    Session* session = SessionOf(peer);
    peer->data = nullptr;
    // A peer refused in OnConnect never had a session, so there is nothing to clean up.
    if (session == nullptr) return;
    SessionId id = session->id;
    _lobby.Disconnected(*session);
    Forget(id);
  }

  ServerOptions _options;
  ENetHost* _host = nullptr;
  uint16_t _port = 0;
  std::unordered_map<SessionId, Session> _sessions;
  // Holds the same keys as _sessions: OnConnect adds to both and Forget erases from both. The at()
  // calls rely on this.
  std::unordered_map<SessionId, ENetPeer*> _peers;
  SessionId _nextSession = 1;
  ServerStats _stats;
  RoomDirectory _rooms;
  Lobby _lobby;
  DatagramFilter _filter;
  IncomingStreams _incomingStreams;
  std::unordered_map<SessionId, PeerOutbox> _outboxes;
  std::vector<SessionId> _dirty;  // sessions whose outbox holds something
  Clock::time_point _now = Clock::now();
  HelloDeadlines _helloDeadlines;
  Session* _handling = nullptr;  // whose message is being handled
  DropLogs _dropLogs;
};

RoomServer::RoomServer(ServerOptions options) : _impl(std::make_unique<Impl>(std::move(options))) {}
// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
RoomServer::~RoomServer() = default;
bool RoomServer::Start() {
  return _impl->Start();
}
uint16_t RoomServer::Port() const {
  return _impl->Port();
}
void RoomServer::Service(uint32_t timeoutMs) {
  _impl->Service(timeoutMs);
}
bool RoomServer::Idle() const {
  return _impl->Idle();
}
void RoomServer::Shutdown() {
  _impl->Shutdown();
}
void RoomServer::SetIncomingFilter(DatagramFilter filter) {
  _impl->SetIncomingFilter(std::move(filter));
}
ServerStats RoomServer::Stats() const {
  return _impl->Stats();
}
size_t RoomServer::RoomCount() const {
  return _impl->RoomCount();
}
size_t RoomServer::ClientCount() const {
  return _impl->ClientCount();
}

}  // namespace roomd
