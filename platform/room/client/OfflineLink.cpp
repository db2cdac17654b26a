#include "platform/room/client/OfflineLink.h"

#include "engine/core/Log.h"
#include "platform/room/protocol/MessageCodec.h"

namespace platform::room {

namespace ToClient = protocol::ToClient;
namespace ToServer = protocol::ToServer;
using protocol::RpcTarget;

OfflineLink::OfflineLink() {
  _events.emplace_back(ToClient::ConnectedToMaster{});
}

bool OfflineLink::Send(const ToServer::Message& message) {
  if (_disconnected) return false;
  // The same checks as on the network, so offline play refuses what online play would.
  std::vector<uint8_t> bytes;
  if (!protocol::MessageCodec::Encode(message, bytes)) {
    engine::Log::Warning("room", "not sent: a malformed request (offline)");
    return false;
  }
  Answer(message);
  return true;
}

void OfflineLink::Answer(const ToServer::Message& message) {
  if (const auto* join = std::get_if<ToServer::JoinRandom>(&message)) {
    if (_inRoom) {
      _events.emplace_back(ToClient::JoinRandomFailed{protocol::ErrorCode::AlreadyInRoom, "offline"});
    } else {
      // The room a random join makes offline matches what was asked for.
      Join(kRoomName, join->maxPlayers, join->expected, {});
    }
  } else if (const auto* create = std::get_if<ToServer::CreateRoom>(&message)) {
    if (_inRoom) {
      _events.emplace_back(ToClient::CreateRoomFailed{protocol::ErrorCode::AlreadyInRoom, "offline"});
    } else {
      std::string name = create->name.empty() ? kRoomName : create->name;
      _events.emplace_back(ToClient::RoomCreated{name});
      Join(name, create->maxPlayers, create->properties, create->lobbyProperties);
    }
  } else if (const auto* nick = std::get_if<ToServer::SetNickName>(&message)) {
    _nickName = nick->nickName;
    if (_inRoom) _events.emplace_back(ToClient::NickNameChanged{kLocalActor, _nickName});
  } else if (const auto* room = std::get_if<ToServer::SetRoomProperties>(&message)) {
    if (_inRoom) _events.emplace_back(ToClient::RoomPropertiesChanged{kLocalActor, room->properties});
  } else if (const auto* player = std::get_if<ToServer::SetPlayerProperties>(&message)) {
    if (_inRoom) _events.emplace_back(ToClient::PlayerPropertiesChanged{kLocalActor, player->properties});
  } else if (const auto* rpc = std::get_if<ToServer::Rpc>(&message)) {
    // Only the calls that travel through the server come back; the client ran the others itself.
    bool echoed = rpc->target == RpcTarget::AllViaServer || rpc->target == RpcTarget::AllBufferedViaServer;
    if (_inRoom && echoed) {
      _events.emplace_back(ToClient::Rpc{kLocalActor, rpc->viewId, rpc->method, rpc->args});
    }
  }
  // Master hand-over, level loads, creations, destructions and streams reach nobody else; the
  // client never asks to join a room by name or to leave one.
}

void OfflineLink::Join(const std::string& name, uint8_t maxPlayers, const protocol::Properties& properties,
                       const std::vector<std::string>& lobbyProperties) {
  _inRoom = true;
  ToClient::JoinedRoom joined{name,
                              maxPlayers,
                              properties,
                              lobbyProperties,
                              kLocalActor,
                              kLocalActor,
                              {protocol::PlayerInfo{kLocalActor, _nickName, {}}},
                              ""};
  _events.emplace_back(std::move(joined));
}

void OfflineLink::Disconnect() {
  // The client tells itself at once; the link only stops answering.
  _disconnected = true;
  _inRoom = false;
  _events.clear();
}

std::optional<RoomEvent> OfflineLink::Poll() {
  if (_events.empty()) return std::nullopt;
  RoomEvent event = std::move(_events.front());
  _events.pop_front();
  return event;
}

}  // namespace platform::room
