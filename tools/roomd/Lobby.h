#pragma once

#include "platform/room/protocol/ToServer.h"
#include "tools/roomd/Relay.h"
#include "tools/roomd/RoomDirectory.h"
#include "tools/roomd/Session.h"

namespace roomd {

// Routes the requests of a welcomed session: joining, creating and leaving rooms at the master,
// everything else to the session's room.
class Lobby {
 public:
  Lobby(RoomDirectory& rooms, Relay& relay) : _rooms(rooms), _relay(relay) {}

  void Handle(Session& session, const platform::room::protocol::ToServer::Message& message);
  // The connection ended, by goodbye or time-out.
  void Disconnected(Session& session);

 private:
  void JoinRandom(Session& session, const platform::room::protocol::ToServer::JoinRandom& request);
  void CreateRoom(Session& session, const platform::room::protocol::ToServer::CreateRoom& request);
  void JoinRoom(Session& session, const platform::room::protocol::ToServer::JoinRoom& request);
  void LeaveRoom(Session& session);
  void SetNickName(Session& session, const std::string& nickName);
  void InRoom(Session& session, const platform::room::protocol::ToServer::Message& message);
  bool Enter(Session& session, Room& room);
  void Depart(Session& session);
  void Drop(const Session& session, std::string_view what, const char* why);

  RoomDirectory& _rooms;
  Relay& _relay;
};

}  // namespace roomd
