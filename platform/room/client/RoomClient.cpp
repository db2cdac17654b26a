#include "platform/room/client/RoomClient.h"

#include "engine/core/Log.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/OfflineLink.h"
#include "platform/room/client/TransportLink.h"
#include "platform/room/protocol/MessageCodec.h"
#include "platform/settings/DeploymentSettings.h"

// Notice handling: RoomClientEvents.cpp.
namespace platform::room {

namespace ToServer = protocol::ToServer;

namespace {

// Marks the drain as running for as long as it lives.
class DrainGuard {
 public:
  // Clearing the flag in the destructor covers each way out of the drain, an exception from a
  // handler included. A flag left set would stop all later drains.
  explicit DrainGuard(bool& flag) : _flag(flag) { _flag = true; }
  ~DrainGuard() { _flag = false; }
  DrainGuard(const DrainGuard&) = delete;
  DrainGuard& operator=(const DrainGuard&) = delete;

 private:
  bool& _flag;
};

}  // namespace

// _localOutside is the local player's record while there is no room: it keeps roomSerial 0 and
// inRoom false. Both hooks capture this, so they must not outlive the client.
RoomClient::RoomClient(engine::World& world)
    : _world(world), _localOutside(std::make_shared<PlayerRecord>()), _scenes(*this, world) {
  _localOutside->isLocal = true;
  _dispatchHook = _world.AddFrameHook(engine::FramePhase::Dispatch, [this] { Pump(); });
  _afterFrameHook = _world.AddFrameHook(engine::FramePhase::AfterFrame,
                                        [this] { _streams.Tick(_world.GetTime().UnscaledTime()); });
}

RoomClient::~RoomClient() {
  _world.RemoveFrameHook(_dispatchHook);
  _world.RemoveFrameHook(_afterFrameHook);
}

RoomClient& RoomClient::Current() {
  return engine::World::Current().Service<RoomClient>();
}

// ---- connection

bool RoomClient::ConnectUsingSettings(const settings::DeploymentSettings& settings,
                                      const std::string& appVersion) {
  return Connect(settings.RoomServiceHost(), settings.RoomServicePort(), appVersion);
}

// The link is kept and the state becomes Connecting whatever Start returns, so a further Connect
// is refused until the state is Disconnected again. The result only tells whether Start succeeded.
bool RoomClient::Connect(const std::string& host, uint16_t port, const std::string& appVersion) {
  if (!Require(!_offline, "Connect", "leave offline mode first")) return false;
  if (!Require(_state == ConnectionState::Disconnected, "Connect", "already connected")) return false;
  auto link = std::make_unique<TransportLink>();
  bool started = link->Start(host, port, appVersion, _timeouts);
  _link = std::move(link);
  _state = ConnectionState::Connecting;
  LogInfo("connecting to the room service");
  return started;
}

// Does nothing without a link or when already disconnecting, so repeated calls are harmless.
// Online it only asks the link and leaves the state at Disconnecting. The offline link clears its
// queue and posts no event of its own, which is why the notice is handled directly here.
void RoomClient::Disconnect() {
  if (_link == nullptr || _state == ConnectionState::Disconnecting) return;
  _state = ConnectionState::Disconnecting;
  _link->Disconnect();
  if (_offline) {
    // At once, even inside another notice or while a level load holds the local room's messages:
    // they belong to the room being left.
    engine::World::CurrentScope scope(_world);
    Handle(Disconnected{DisconnectCause::ClientRequest});
  }
}

// Turning the mode off is just a disconnection; this method does not clear _offline itself.
void RoomClient::SetOfflineMode(bool offline) {
  if (offline == _offline) return;
  if (!offline) return Disconnect();
  if (!Require(_state == ConnectionState::Disconnected, "SetOfflineMode", "disconnect first")) return;
  _offline = true;
  _link = std::make_unique<OfflineLink>();
  _state = ConnectionState::Connecting;
  LogInfo("offline mode on");
  // OfflineLink queues ConnectedToMaster when constructed, so this normally handles it before
  // SetOfflineMode returns. Inside a running drain, or while a level load holds messages, it
  // waits.
  Drain();
}

// Connecting and Disconnecting both count as not connected, although a link exists in those
// states.
bool RoomClient::IsConnected() const {
  return _state == ConnectionState::ConnectedToMaster || _state == ConnectionState::InRoom;
}

bool RoomClient::IsMasterClient() const {
  return _room != nullptr && _room->MasterActorNumber() == _room->LocalActorNumber();
}

uint32_t RoomClient::PingMs() const {
  return _link != nullptr ? _link->RoundTripTimeMs() : 0;
}

// ---- matchmaking

bool RoomClient::JoinRandomRoom(const protocol::Properties& expected, uint8_t maxPlayers) {
  if (!Require(_state == ConnectionState::ConnectedToMaster, "JoinRandomRoom", "not at the master"))
    return false;
  return SendRequest(ToServer::JoinRandom{expected, maxPlayers});
}

bool RoomClient::CreateRoom(const std::string& name, const RoomOptions& options) {
  if (!Require(_state == ConnectionState::ConnectedToMaster, "CreateRoom", "not at the master")) return false;
  return SendRequest(
      ToServer::CreateRoom{name, options.maxPlayers, options.properties, options.lobbyProperties});
}

// ---- the room and its players

RoomPlayer RoomClient::LocalPlayer() const {
  return _room != nullptr ? _room->LocalPlayer() : RoomPlayer(_localOutside);
}

RoomPlayer RoomClient::MasterClient() const {
  return _room != nullptr ? _room->MasterClient() : RoomPlayer();
}

std::vector<RoomPlayer> RoomClient::PlayerList() const {
  return _room != nullptr ? _room->Players() : std::vector<RoomPlayer>();
}

// Zero and negative numbers give no player. A positive number that is not a member gives a fresh
// record with that number, no nickname and inRoom false, so a late message from actor 4 still
// names its sender after actor 4 has left.
RoomPlayer RoomClient::PlayerByActorNumber(int32_t actorNumber) const {
  if (actorNumber <= 0) return {};
  if (_room != nullptr) {
    if (RoomPlayer member = _room->GetPlayer(actorNumber)) return member;
  }
  auto gone = std::make_shared<PlayerRecord>();
  gone->roomSerial = _room != nullptr ? _room->Serial() : 0;
  gone->actorNumber = actorNumber;
  return RoomPlayer(std::move(gone));
}

// Allowed in any state. The name is stored at once, in the room's record as well if there is one,
// and sent only when connected.
void RoomClient::SetNickName(const std::string& nickName) {
  _nickName = nickName;
  _localOutside->nickName = nickName;
  if (_room != nullptr) _room->SetNickName(_room->LocalActorNumber(), nickName);
  if (IsConnected()) SendRequest(ToServer::SetNickName{nickName});
}

// Applied locally as soon as the request is accepted, without waiting for the room's echo. _room
// is tested again after sending because a notice run inside an offline send may have left the
// room.
bool RoomClient::SetRoomProperties(const protocol::Properties& properties) {
  if (!Require(_room != nullptr, "SetRoomProperties", "not in a room")) return false;
  if (!SendRequest(ToServer::SetRoomProperties{properties})) return false;
  // Offline the send has already applied the echo; applying the same values again changes nothing.
  if (_room != nullptr) _room->MergeProperties(properties);
  return true;
}

bool RoomClient::SetLocalPlayerProperties(const protocol::Properties& properties) {
  ToServer::SetPlayerProperties request{properties};
  if (_room == nullptr) {
    // Nothing is sent outside a room, but the properties are test-encoded so that malformed ones
    // are refused here just as they would be in a room.
    if (!Require(IsEncodable(request), "SetLocalPlayerProperties", "malformed properties")) return false;
    MergeProperties(_localOutside->properties, properties);
    return true;
  }
  if (!SendRequest(request)) return false;
  if (_room != nullptr) _room->MergePlayerProperties(_room->LocalActorNumber(), properties);
  return true;
}

// Only asks: the local master number is not touched here. IsMasterClient being true also
// guarantees that _room is not null for the next check.
bool RoomClient::SetMasterClient(const RoomPlayer& player) {
  if (!Require(IsMasterClient(), "SetMasterClient", "not the master client")) return false;
  // Compares the players and not just their numbers, because actor numbers restart in each room
  // and a RoomPlayer kept from an earlier one may carry a number that is in use again.
  if (!Require(player && _room->GetPlayer(player.ActorNumber()) == player, "SetMasterClient",
               "the player is not in the room")) {
    return false;
  }
  return SendRequest(ToServer::SetMasterClient{player.ActorNumber()});
}

// The room is told only by its master, and only with automatic scene loading on. The local load
// happens in every case, even when the request fails, and comes after the send.
void RoomClient::LoadLevel(const std::string& level) {
  if (_room != nullptr && IsMasterClient() && _scenes.Automatic() &&
      SendRequest(ToServer::LoadLevel{level})) {
    if (_room != nullptr) _room->SetLevel(level);
  }
  _scenes.Load(level);
}

// ---- networked objects

engine::GameObject* RoomClient::Instantiate(std::string_view templatePath, const engine::Vector3& position,
                                            const engine::Quaternion& rotation, uint8_t group,
                                            protocol::ValueArray data) {
  return _objects.Instantiate(templatePath, position, rotation, group, std::move(data));
}

bool RoomClient::Destroy(engine::GameObject* object) {
  return _objects.Destroy(object);
}

void RoomClient::Flush() {
  if (_link != nullptr) _link->Flush();
}

// Services the link without draining it, so no notice is handled from here. Returns the link's
// idle state, or true when there is no link to wait for.
bool RoomClient::ServiceBetweenFrames() {
  if (_link == nullptr) return true;
  _link->Service();
  return _link->Idle();
}

void RoomClient::RemoveCallbackTarget(const engine::Component* target) {
  if (target != nullptr) _callbacks.Remove(*target);
}

// ---- internals

bool RoomClient::SendRequest(const ToServer::Message& message) {
  if (_link == nullptr) {
    engine::Log::Warning("room", "not sent: the client is not connected");
    return false;
  }
  // The result is taken before draining, since a notice handled there may drop the link. Callers
  // must read _room afresh after this call for the same reason.
  bool sent = _link->Send(message);
  if (_offline) Drain();
  return sent;
}

// A trial encoding whose bytes are thrown away; only whether it succeeds matters.
bool RoomClient::IsEncodable(const ToServer::Message& message) {
  std::vector<uint8_t> bytes;
  return protocol::MessageCodec::Encode(message, bytes);
}

void RoomClient::Drain() {
  // A request made inside a notice handler gets here again when offline. Returning leaves its
  // answer queued for the outer loop, so notices are handled one after another and never nested by
  // this loop.
  if (_draining) return;
  DrainGuard guard(_draining);
  engine::World::CurrentScope scope(_world);
  // Both conditions are tested before each event because the last handler may have dropped the
  // link or started a level load. Events not yet polled stay in the link, in order, for a later
  // drain.
  while (_link != nullptr && !_scenes.Holding()) {
    std::optional<RoomEvent> event = _link->Poll();
    if (!event) break;
    std::visit([this](const auto& e) { Handle(e); }, *event);
    // The event was moved out of the link, so it outlives a handler that drops the link; it is
    // given back only if there is still one.
    if (_link != nullptr) _link->Recycle(std::move(*event));
  }
}

// Servicing comes first so that what the link takes in can be drained in the same frame. Smoothing
// runs even when a level load stops the drain.
void RoomClient::Pump() {
  if (_link != nullptr) _link->Service();
  Drain();
  _streams.Smooth(_world.GetTime().UnscaledDeltaTime());
}

// Hands the condition back so that checks read as one if statement. The warning ignores the log
// level, unlike LogInfo and Trace.
bool RoomClient::Require(bool ok, const char* request, const char* why) const {
  if (!ok) engine::Log::Warning("room", std::string(request) + " refused: " + why);
  return ok;
}

void RoomClient::LogInfo(const std::string& line) const {
  if (_logLevel != RoomLogLevel::ErrorsOnly) engine::Log::Info("room", line);
}

// The level is tested only here, so callers build their line even when it is not logged.
void RoomClient::Trace(const std::string& line) const {
  if (_logLevel == RoomLogLevel::Full) engine::Log::Info("room", line);
}

}  // namespace platform::room
