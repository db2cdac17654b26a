#include "tools/roomd/RoomServer.h"

#include <enet/enet.h>

#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "platform/room/protocol/MessageCodec.h"
#include "platform/room/transport/EnetHooks.h"
#include "platform/room/transport/EnetPackets.h"
#include "platform/room/transport/EnetRuntime.h"
#include "tools/roomd/Lobby.h"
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

// Keeps one Service() call bounded under a flood.
constexpr int kMaxEventsPerService = 4096;

MessageKind KindOf(const ToServer::Message& message) {
  return std::visit([](const auto& m) { return std::decay_t<decltype(m)>::kKind; }, message);
}

}  // namespace

class RoomServer::Impl final : public Relay {
 public:
  explicit Impl(ServerOptions options) : _options(std::move(options)), _rooms(*this), _lobby(_rooms, *this) {}

  ~Impl() override {
    if (_host == nullptr) return;
    for (auto& [id, peer] : _peers) {
      enet_peer_disconnect_now(peer, static_cast<enet_uint32>(DisconnectReason::ServerShutdown));
    }
    EnetHooks::RemoveFilter(_host);
    enet_host_destroy(_host);
  }

  bool Start() {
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
    _host->maximumPacketSize = platform::room::protocol::WireLimits::kMaxMessageBytes;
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
    for (int handled = 0; result > 0 && handled < kMaxEventsPerService; ++handled) {
      Handle(event);
      result = enet_host_service(_host, &event, 0);
    }
    enet_host_flush(_host);
  }

  bool Idle() const { return _host == nullptr || EnetHooks::Idle(_host); }

  void Shutdown() {
    for (auto& [id, peer] : _peers) {
      _sessions.at(id).stage = Session::Stage::Closing;
      enet_peer_disconnect(peer, static_cast<enet_uint32>(DisconnectReason::ServerShutdown));
    }
    if (_host != nullptr) enet_host_flush(_host);
  }

  void SetIncomingFilter(DatagramFilter filter) {
    _filter = std::move(filter);
    if (_host != nullptr) EnetHooks::InstallFilter(_host, _filter);
  }

  ServerStats Stats() const { return _stats; }
  size_t RoomCount() const { return _rooms.RoomCount(); }
  size_t ClientCount() const { return _sessions.size(); }

  void Send(std::span<const SessionId> sessions, Channel channel, const ToClient::Message& message) override {
    if (sessions.empty()) return;
    std::vector<uint8_t> bytes;
    if (!MessageCodec::Encode(message, bytes)) {
      engine::Log::Error("roomd", "could not encode a notice; not sent");
      return;
    }
    _scratchPeers.clear();
    for (SessionId id : sessions) {
      auto it = _peers.find(id);
      if (it != _peers.end()) _scratchPeers.push_back(it->second);
    }
    _stats.delivered += EnetPackets::SendToAll(_scratchPeers, channel, EnetPackets::Make(channel, bytes));
  }

  void Drop(std::string_view line) override {
    ++_stats.dropped;
    engine::Log::Warning("roomd", line);
  }

 private:
  void Handle(const ENetEvent& event) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        OnConnect(event.peer, event.data);
        break;
      case ENET_EVENT_TYPE_RECEIVE:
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

  void OnConnect(ENetPeer* peer, uint32_t data) {
    if (data != platform::room::protocol::kProtocolVersion) {
      peer->data = nullptr;
      enet_peer_disconnect(peer, static_cast<enet_uint32>(DisconnectReason::BadHandshake));
      Drop("refused a client of protocol version " + std::to_string(data));
      return;
    }
    SessionId id = _nextSession++;
    _sessions.emplace(id, Session{.id = id});
    _peers.emplace(id, peer);
    peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
    EnetHooks::ApplyTimeouts(peer, _options.timeouts);
  }

  Session* SessionOf(ENetPeer* peer) {
    auto it = _sessions.find(static_cast<SessionId>(reinterpret_cast<uintptr_t>(peer->data)));
    return it == _sessions.end() ? nullptr : &it->second;
  }

  void OnReceive(ENetPeer* peer, uint8_t channel, std::span<const uint8_t> bytes) {
    Session* session = SessionOf(peer);
    if (session == nullptr || session->stage == Session::Stage::Closing) return;
    ToServer::Message message;
    bool decoded = MessageCodec::Decode(bytes, message);
    if (session->stage == Session::Stage::AwaitingHello) {
      return Handshake(*session, peer, decoded ? &message : nullptr);
    }
    std::string from = " from client " + std::to_string(session->id);
    if (!decoded) {
      return Drop("dropped a malformed message (kind " + std::to_string(MessageCodec::PeekKind(bytes)) +
                  ", " + std::to_string(bytes.size()) + " bytes)" + from);
    }
    bool onStreamChannel = channel == static_cast<uint8_t>(Channel::Stream);
    if (std::holds_alternative<ToServer::Stream>(message) != onStreamChannel) {
      return Drop("dropped " + std::string(MessageCodec::KindName(KindOf(message))) + from +
                  ": wrong channel");
    }
    ++_stats.received;
    _lobby.Handle(*session, message);
  }

  void Handshake(Session& session, ENetPeer* peer, const ToServer::Message* message) {
    const auto* hello = message != nullptr ? std::get_if<ToServer::Hello>(message) : nullptr;
    if (hello == nullptr || hello->appVersion.empty() ||
        hello->appVersion.size() > ServerLimits::kMaxNameBytes) {
      session.stage = Session::Stage::Closing;
      enet_peer_disconnect(peer, static_cast<enet_uint32>(DisconnectReason::BadHandshake));
      return Drop("refused client " + std::to_string(session.id) + ": no valid hello");
    }
    ++_stats.received;
    session.appVersion = hello->appVersion;
    session.stage = Session::Stage::AtMaster;
    SendTo(session.id, ToClient::ConnectedToMaster{});
  }

  void OnDisconnect(ENetPeer* peer) {
    Session* session = SessionOf(peer);
    peer->data = nullptr;
    if (session == nullptr) return;
    SessionId id = session->id;
    _lobby.Disconnected(*session);
    _peers.erase(id);
    _sessions.erase(id);
  }

  ServerOptions _options;
  ENetHost* _host = nullptr;
  uint16_t _port = 0;
  std::unordered_map<SessionId, Session> _sessions;
  std::unordered_map<SessionId, ENetPeer*> _peers;
  SessionId _nextSession = 1;
  ServerStats _stats;
  RoomDirectory _rooms;
  Lobby _lobby;
  DatagramFilter _filter;
  std::vector<ENetPeer*> _scratchPeers;
};

RoomServer::RoomServer(ServerOptions options) : _impl(std::make_unique<Impl>(std::move(options))) {}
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
