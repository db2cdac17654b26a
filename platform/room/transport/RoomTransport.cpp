/*
 * Runs one client connection on an ENet host with a single peer. Requests are checked against the
 * connection state, encoded into reused buffers and queued on the peer; Service sends them and
 * takes in packets, which are decoded, applied to the state and appended to an event queue that
 * Poll empties. A message therefore changes the state inside Service, before the owner has polled
 * its event. Connect comes first, and Service must be called repeatedly for the connection to
 * progress. Streams handed to Recycle lend their buffers to later ones.
 */
#include "platform/room/transport/RoomTransport.h"

#include <enet/enet.h>

#include <vector>

#include "engine/core/Log.h"
#include "platform/room/protocol/FieldCodec.h"
#include "platform/room/protocol/MessageCodec.h"
#include "platform/room/transport/EnetHooks.h"
#include "platform/room/transport/EnetPackets.h"
#include "platform/room/transport/EnetRuntime.h"

namespace platform::room {

using protocol::Channel;
using protocol::MessageCodec;
namespace ToClient = protocol::ToClient;
namespace ToServer = protocol::ToServer;

namespace {

// Room for ENet's own headers inside one 1400-byte datagram.
constexpr size_t kStreamDatagramBytes = 1100;
// Version, kind and entry count of a stream message.
constexpr size_t kStreamHeaderBytes = 4;
// Handled streams kept for their buffers: enough for the streams of one frame's datagrams.
constexpr size_t kSpareStreams = 16;

const char* StateName(RoomTransport::State state) {
  switch (state) {
    case RoomTransport::State::Disconnected:
      return "disconnected";
    case RoomTransport::State::Connecting:
      return "connecting";
    case RoomTransport::State::ConnectedToMaster:
      return "at the master";
    case RoomTransport::State::InRoom:
      return "in a room";
    case RoomTransport::State::Disconnecting:
      return "disconnecting";
  }
  return "?";
}

}  // namespace

struct RoomTransport::Impl {
  // The host outlives the peer: a disconnect clears only the peer, and the host stays until the
  // next Start or the destructor.
  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;
  State state = State::Disconnected;
  // Set once ENet's own handshake is done, which is before the service has accepted Hello. With
  // goodbyeSent it decides the cause of a disconnect; both keep their values until the next
  // Connect.
  bool enetConnected = false;
  bool goodbyeSent = false;
  std::string appVersion;
  PeerTimeouts timeouts;
  int32_t localActor = 0;
  // Events not yet polled are events[nextEvent..]; emptied once all are polled, so the queue
  // keeps its capacity instead of allocating per event.
  std::vector<RoomEvent> events;
  size_t nextEvent = 0;
  DatagramFilter filter;
  // Encoding buffers, reused by every send.
  std::vector<uint8_t> message;
  // Apart from the batch because an entry's size must be known before it is decided whether the
  // open batch can take it.
  std::vector<uint8_t> entry;
  std::vector<uint8_t> batch;
  // Streams the owner has handled, whose buffers the next streams are read into.
  std::vector<ToClient::Stream> spareStreams;

  ~Impl() {
    if (peer != nullptr) {
      // Sends the goodbye at once and waits for no answer, since nobody will service the host
      // again. It needs the host, so it comes before DestroyHost.
      enet_peer_disconnect_now(peer, static_cast<enet_uint32>(protocol::DisconnectReason::Goodbye));
    }
    DestroyHost();
  }

  void DestroyHost() {
    if (host == nullptr) return;
    EnetHooks::RemoveFilter(host);
    enet_host_destroy(host);
    host = nullptr;
    peer = nullptr;
  }

  // Resolves the address before touching the old host, so a failed lookup changes nothing. The
  // lookup can block the caller. On failure no event is queued; the false return is the only sign.
  bool Start(const std::string& address, uint16_t port, const PeerTimeouts& timeouts) {
    ENetAddress target{};
    if (enet_address_set_host(&target, address.c_str()) != 0) {
      engine::Log::Error("room", "cannot resolve the room service address");
      return false;
    }
    target.port = port;
    DestroyHost();
    // No local address, one outgoing peer and no bandwidth limits: this host cannot accept
    // connections.
    host = enet_host_create(nullptr, 1, protocol::kChannelCount, 0, 0);
    if (host == nullptr) {
      engine::Log::Error("room", "cannot open a socket for the room service");
      return false;
    }
    // ENet applies this limit to outgoing packets as well as to incoming ones.
    host->maximumPacketSize = protocol::WireLimits::kMaxMessageBytes;
    if (filter) EnetHooks::InstallFilter(host, filter);
    // The protocol version travels as the connect request's data, so the service can see it before
    // any message. The request is only queued here; Service sends it.
    peer = enet_host_connect(host, &target, protocol::kChannelCount, protocol::kProtocolVersion);
    if (peer == nullptr) {
      engine::Log::Error("room", "cannot start a connection to the room service");
      DestroyHost();
      return false;
    }
    this->timeouts = timeouts;
    EnetHooks::ApplyTimeouts(peer, timeouts);
    return true;
  }

  void HandleEvent(const ENetEvent& event) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        enetConnected = true;
        EnetHooks::ApplyTimeouts(peer, timeouts);
        // The state stays Connecting until the service answers with ConnectedToMaster. Hello calls
        // Send directly because the request methods' state checks would refuse it here.
        Send(Channel::Reliable, ToServer::Hello{appVersion});
        break;
      case ENET_EVENT_TYPE_RECEIVE:
        // The span points into the packet, so the message is decoded before the packet is
        // destroyed. A received packet belongs to the receiver, whatever becomes of its message.
        HandleReceive(event.channelID,
                      std::span<const uint8_t>(event.packet->data, event.packet->dataLength));
        enet_packet_destroy(event.packet);
        break;
      case ENET_EVENT_TYPE_DISCONNECT:
        HandleDisconnect(CauseOf(event.data));
        break;
      case ENET_EVENT_TYPE_NONE:
        break;
    }
  }

  void HandleReceive(uint8_t channel, std::span<const uint8_t> bytes) {
    ToClient::Message message;
    // The kind is peeked first so that a spare stream is taken only for a stream message; decoding
    // into it reuses the buffers it already has.
    if (MessageCodec::PeekKind(bytes) == static_cast<uint8_t>(ToClient::Stream::kKind) &&
        !spareStreams.empty()) {
      message = std::move(spareStreams.back());
      spareStreams.pop_back();
    }
    if (!MessageCodec::DecodeReusing(bytes, message)) {
      engine::Log::Warning("room", "dropped a malformed message from the room service (kind " +
                                       std::to_string(MessageCodec::PeekKind(bytes)) + ")");
      return;
    }
    // Cached stream values of a join replay come reliably; everything else only so.
    bool isStream = std::holds_alternative<ToClient::Stream>(message);
    if (!isStream && channel != static_cast<uint8_t>(Channel::Reliable)) {
      engine::Log::Warning("room", "dropped a notice that came on the stream channel");
      return;
    }
    // Must precede the visit below, which moves the contents out of the message. After a
    // JoinedRoom, GetState already says InRoom while the event still waits for Poll.
    Track(message);
    // Unpacks the message so that its own type becomes the event's alternative; RoomEvent is a
    // flat variant, not one holding a Message.
    std::visit([this](auto& m) { events.emplace_back(std::move(m)); }, message);
  }

  // ConnectedToMaster counts only while connecting and LeftRoom only in a room; at other times
  // they leave the state alone, though the event is still queued.
  void Track(const ToClient::Message& message) {
    if (std::holds_alternative<ToClient::ConnectedToMaster>(message) && state == State::Connecting) {
      state = State::ConnectedToMaster;
    } else if (const auto* joined = std::get_if<ToClient::JoinedRoom>(&message)) {
      state = State::InRoom;
      localActor = joined->localActor;
    } else if (std::holds_alternative<ToClient::LeftRoom>(message) && state == State::InRoom) {
      state = State::ConnectedToMaster;
      localActor = 0;
    }
  }

  // Leaves the host alive, because Service may be in the middle of its loop over it. Events
  // received earlier stay ahead of Disconnected in the queue.
  void HandleDisconnect(DisconnectCause cause) {
    events.emplace_back(Disconnected{cause});
    peer = nullptr;
    state = State::Disconnected;
    localActor = 0;
  }

  // The order of the tests matters. Before ENet's handshake any end is a failed connection,
  // whatever the data says; after our goodbye any end is our own request, even if the
  // acknowledgement timed out. Only then does the reason code count, and an unrecognised one is
  // reported as TimedOut.
  DisconnectCause CauseOf(uint32_t data) const {
    if (!enetConnected) return DisconnectCause::ConnectFailed;
    if (goodbyeSent) return DisconnectCause::ClientRequest;
    switch (static_cast<protocol::DisconnectReason>(data)) {
      case protocol::DisconnectReason::ServerShutdown:
        return DisconnectCause::ServerShutdown;
      case protocol::DisconnectReason::BadHandshake:
        return DisconnectCause::Refused;
      default:
        return DisconnectCause::TimedOut;
    }
  }

  // Returns its argument, so a request method can chain it with && and encode nothing when
  // refused.
  bool Require(bool ok, const char* request) const {
    if (!ok) {
      engine::Log::Warning("room", std::string(request) + " refused: the client is " + StateName(state));
    }
    return ok;
  }
  // Being in a room also passes, so a nickname can be changed there, and a JoinRoom sent from
  // inside a room is not stopped here.
  bool AtMaster(const char* request) const {
    return Require(state == State::ConnectedToMaster || state == State::InRoom, request);
  }
  bool InRoom(const char* request) const { return Require(state == State::InRoom, request); }

  // Does not check the state; callers do. The shared buffer can be overwritten by the next call
  // because ENet copies the bytes into its packet.
  bool Send(Channel channel, const ToServer::Message& request) {
    if (!MessageCodec::EncodeReusing(request, message)) {
      engine::Log::Warning("room", "not sent: a malformed " + KindName(request));
      return false;
    }
    return Queue(channel, message, MessageCodec::KindName(KindOf(request)));
  }

  // True means queued, not delivered: the bytes leave with the next Service or Flush.
  bool Queue(Channel channel, std::span<const uint8_t> bytes, std::string_view kindName) {
    if (peer == nullptr || !EnetPackets::Send(peer, channel, bytes)) {
      engine::Log::Warning("room", "not sent: " + std::string(kindName) + " could not be queued");
      return false;
    }
    return true;
  }

  // One tick's entries in as few stream messages as the datagram size allows, each byte for byte
  // what MessageCodec makes of a ToServer::Stream of them, built in place from each entry's bytes.
  bool SendStreams(std::span<const protocol::StreamEntry> entries) {
    // False means that at least one entry or batch was not queued; the others may still have gone
    // out. An empty span sends nothing and returns true.
    bool allSent = true;
    size_t count = 0;
    auto sendBatch = [&] {
      if (count == 0) return;
      // Fills in the count that StartBatch left at zero, low byte first, after the version at 0
      // and the kind at 1. Three entries give the bytes 3 and 0.
      batch[2] = static_cast<uint8_t>(count);
      batch[3] = static_cast<uint8_t>(count >> 8);
      // Queue stands before allSent so that a batch is still tried after an earlier one failed.
      allSent = Queue(Channel::Stream, batch, MessageCodec::KindName(ToServer::Stream::kKind)) && allSent;
      count = 0;
    };
    for (const protocol::StreamEntry& e : entries) {
      if (!EncodeEntry(e)) {
        engine::Log::Warning("room", "not sent: a malformed stream of view " + std::to_string(e.viewId));
        allSent = false;
        continue;
      }
      // With 1000 bytes in the batch, an entry of 100 still fits at exactly 1100, while one of 150
      // sends the batch and opens another. The count test keeps an empty batch from being sent, so
      // an entry too large for the limit travels alone and ENet fragments it.
      if (count > 0 && batch.size() + entry.size() > kStreamDatagramBytes) sendBatch();
      if (count == 0) StartBatch();
      batch.insert(batch.end(), entry.begin(), entry.end());
      ++count;
    }
    sendBatch();
    return allSent;
  }

  // The entry's bytes inside a stream message, into `entry`; false when it could not travel even alone.
  bool EncodeEntry(const protocol::StreamEntry& e) {
    entry.clear();
    protocol::WireWriter w(entry);
    protocol::FieldWriter fields(w);
    return fields(e) && kStreamHeaderBytes + entry.size() <= protocol::WireLimits::kMaxMessageBytes;
  }

  void StartBatch() {
    batch.clear();
    protocol::WireWriter w(batch);
    w.WriteU8(protocol::kProtocolVersion);
    w.WriteU8(static_cast<uint8_t>(ToServer::Stream::kKind));
    w.WriteU16(0);  // the entry count, set when the batch is sent
  }

  static protocol::MessageKind KindOf(const ToServer::Message& request) {
    return std::visit([](const auto& m) { return std::decay_t<decltype(m)>::kKind; }, request);
  }

  static std::string KindName(const ToServer::Message& request) {
    return std::string(MessageCodec::KindName(KindOf(request)));
  }
};

RoomTransport::RoomTransport() : _impl(std::make_unique<Impl>()) {
  _impl->spareStreams.reserve(kSpareStreams);
}
// Defined here because unique_ptr needs the complete Impl to delete it.
RoomTransport::~RoomTransport() = default;

bool RoomTransport::Connect(const std::string& host, uint16_t port, const std::string& appVersion,
                            const PeerTimeouts& timeouts) {
  if (!_impl->Require(_impl->state == State::Disconnected, "Connect")) return false;
  // A failure leaves the state Disconnected, so Connect can be tried again.
  if (!EnetRuntime::Initialize() || !_impl->Start(host, port, timeouts)) return false;
  _impl->state = State::Connecting;
  // Resetting after Start is early enough: ENet reports nothing until Service runs. Unpolled
  // events of the former connection stay in the queue.
  _impl->enetConnected = false;
  _impl->goodbyeSent = false;
  _impl->appVersion = appVersion;
  _impl->localActor = 0;
  return true;
}

void RoomTransport::Disconnect() {
  Impl& impl = *_impl;
  // A repeated call does nothing, so one connection yields one Disconnected.
  if (impl.peer == nullptr || impl.state == State::Disconnecting) return;
  if (!impl.enetConnected) {
    // Nobody to say goodbye to yet.
    enet_peer_reset(impl.peer);
    // A reset peer produces no ENet event, so the disconnect is recorded by hand.
    impl.HandleDisconnect(DisconnectCause::ClientRequest);
    return;
  }
  // ENet drops packets still queued on the peer. Service must go on running until the goodbye is
  // acknowledged or times out; that is when Disconnected is queued.
  enet_peer_disconnect(impl.peer, static_cast<enet_uint32>(protocol::DisconnectReason::Goodbye));
  impl.goodbyeSent = true;
  impl.state = State::Disconnecting;
}

void RoomTransport::Service() {
  if (_impl->host == nullptr) return;
  // The zero time-out below makes each pass return at once; the loop goes on until ENet has no
  // more events.
  ENetEvent event;
  while (_impl->host != nullptr && enet_host_service(_impl->host, &event, 0) > 0) _impl->HandleEvent(event);
}

bool RoomTransport::Idle() const {
  return _impl->host == nullptr || EnetHooks::Idle(_impl->host);
}

void RoomTransport::Flush() {
  if (_impl->host != nullptr) enet_host_flush(_impl->host);
}

// With three events queued, nextEvent goes 1, 2, 3; at 3 it equals the size and the queue is
// cleared. If the owner stops earlier, the emptied slots stay in front until the rest are polled.
std::optional<RoomEvent> RoomTransport::Poll() {
  Impl& impl = *_impl;
  if (impl.nextEvent == impl.events.size()) return std::nullopt;
  RoomEvent event = std::move(impl.events[impl.nextEvent++]);
  if (impl.nextEvent == impl.events.size()) {
    impl.events.clear();
    impl.nextEvent = 0;
  }
  return event;
}

// Keeps streams only, up to the reserved number, so the list never reallocates. Anything else
// stays with the caller to be destroyed.
void RoomTransport::Recycle(RoomEvent&& event) {
  auto* stream = std::get_if<ToClient::Stream>(&event);
  if (stream != nullptr && _impl->spareStreams.size() < kSpareStreams) {
    _impl->spareStreams.push_back(std::move(*stream));
  }
}

RoomTransport::State RoomTransport::GetState() const {
  return _impl->state;
}
int32_t RoomTransport::LocalActor() const {
  return _impl->localActor;
}
// ENet's smoothed estimate, which starts at a default of 500 ms before anything is measured; 0
// without a peer.
uint32_t RoomTransport::RoundTripTimeMs() const {
  return _impl->peer != nullptr ? _impl->peer->roundTripTime : 0;
}

// Stored as well as installed, so it can be set before Connect and carries over to the host of
// each later connection.
void RoomTransport::SetIncomingFilter(DatagramFilter filter) {
  _impl->filter = std::move(filter);
  if (_impl->host != nullptr) EnetHooks::InstallFilter(_impl->host, _impl->filter);
}

bool RoomTransport::JoinRandomRoom(const protocol::Properties& expected, uint8_t maxPlayers) {
  return _impl->AtMaster("JoinRandom") &&
         _impl->Send(Channel::Reliable, ToServer::JoinRandom{expected, maxPlayers});
}

bool RoomTransport::CreateRoom(const ToServer::CreateRoom& request) {
  return _impl->AtMaster("CreateRoom") && _impl->Send(Channel::Reliable, request);
}

bool RoomTransport::JoinRoom(const std::string& name) {
  return _impl->AtMaster("JoinRoom") && _impl->Send(Channel::Reliable, ToServer::JoinRoom{name});
}

bool RoomTransport::SetNickName(const std::string& nickName) {
  return _impl->AtMaster("SetNickName") && _impl->Send(Channel::Reliable, ToServer::SetNickName{nickName});
}

bool RoomTransport::LeaveRoom() {
  return _impl->InRoom("LeaveRoom") && _impl->Send(Channel::Reliable, ToServer::LeaveRoom{});
}

bool RoomTransport::SetRoomProperties(const protocol::Properties& properties) {
  return _impl->InRoom("SetRoomProperties") &&
         _impl->Send(Channel::Reliable, ToServer::SetRoomProperties{properties});
}

bool RoomTransport::SetPlayerProperties(const protocol::Properties& properties) {
  return _impl->InRoom("SetPlayerProperties") &&
         _impl->Send(Channel::Reliable, ToServer::SetPlayerProperties{properties});
}

bool RoomTransport::SetMasterClient(int32_t actorNumber) {
  return _impl->InRoom("SetMasterClient") &&
         _impl->Send(Channel::Reliable, ToServer::SetMasterClient{actorNumber});
}

bool RoomTransport::LoadLevel(const std::string& level) {
  return _impl->InRoom("LoadLevel") && _impl->Send(Channel::Reliable, ToServer::LoadLevel{level});
}

bool RoomTransport::Instantiate(const ToServer::Instantiate& request) {
  return _impl->InRoom("Instantiate") && _impl->Send(Channel::Reliable, request);
}

bool RoomTransport::Destroy(int32_t objectId) {
  return _impl->InRoom("Destroy") && _impl->Send(Channel::Reliable, ToServer::Destroy{objectId});
}

bool RoomTransport::SendRpc(const ToServer::Rpc& call) {
  return _impl->InRoom("Rpc") && _impl->Send(Channel::Reliable, call);
}

bool RoomTransport::SendStreams(std::span<const protocol::StreamEntry> entries) {
  return _impl->InRoom("Stream") && _impl->SendStreams(entries);
}

bool RoomTransport::SendStreams(const std::vector<protocol::StreamEntry>& entries) {
  // The explicit span selects the other overload; passing the vector itself would call this one
  // again without end.
  return SendStreams(std::span<const protocol::StreamEntry>(entries));
}

}  // namespace platform::room
