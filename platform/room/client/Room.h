#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/room/client/RoomPlayer.h"
#include "platform/room/protocol/ToClient.h"

namespace platform::room {

// The room the client is in, as the service has described it: members, master client, custom
// properties and the master's level. Game code reads it; the room client keeps it up to date.
class Room {
 public:
  const std::string& Name() const { return _name; }
  uint8_t MaxPlayers() const { return _maxPlayers; }
  size_t PlayerCount() const { return _players.size(); }
  const protocol::Properties& CustomProperties() const { return _properties; }
  const std::vector<std::string>& LobbyProperties() const { return _lobbyProperties; }
  // The level the master client loaded; empty when none was.
  const std::string& Level() const { return _level; }

  // Every member, the local one included, by actor number.
  std::vector<RoomPlayer> Players() const;
  // None when the actor is not a member.
  RoomPlayer GetPlayer(int32_t actorNumber) const;
  RoomPlayer LocalPlayer() const { return GetPlayer(_localActor); }
  RoomPlayer MasterClient() const { return GetPlayer(_masterActor); }
  int32_t LocalActorNumber() const { return _localActor; }
  int32_t MasterActorNumber() const { return _masterActor; }
  uint64_t Serial() const { return _serial; }

 private:
  friend class RoomClient;

  Room(uint64_t serial, const protocol::ToClient::JoinedRoom& joined);

  void AddPlayer(const protocol::PlayerInfo& info);
  // The member as it was, now marked as gone; none when it was not a member.
  RoomPlayer RemovePlayer(int32_t actorNumber);
  void SetMaster(int32_t actorNumber) { _masterActor = actorNumber; }
  void SetLevel(std::string level) { _level = std::move(level); }
  void MergeProperties(const protocol::Properties& changed);
  // False when the actor is not a member.
  bool MergePlayerProperties(int32_t actorNumber, const protocol::Properties& changed);
  void SetNickName(int32_t actorNumber, const std::string& nickName);
  // Marks every member as gone (the local client left the room).
  void Close();

  uint64_t _serial;
  std::string _name;
  uint8_t _maxPlayers;
  protocol::Properties _properties;
  std::vector<std::string> _lobbyProperties;
  int32_t _localActor;
  int32_t _masterActor;
  std::string _level;
  std::map<int32_t, std::shared_ptr<PlayerRecord>> _players;
};

// Applies a property update: a none value removes its key, any other value sets it.
void MergeProperties(protocol::Properties& into, const protocol::Properties& changed);

}  // namespace platform::room
