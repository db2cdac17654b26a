#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/room/protocol/ToServer.h"
#include "tools/roomd/Members.h"
#include "tools/roomd/ObjectRelay.h"
#include "tools/roomd/OutgoingBudget.h"
#include "tools/roomd/Relay.h"

namespace roomd {

struct RoomSettings {
  std::string version;  // the app version text of every member
  std::string name;
  uint8_t maxPlayers = 0;
  platform::room::protocol::Properties properties;
  std::vector<std::string> lobbyProperties;
};

// One room: its members and master client, properties, level and networked objects.
class Room {
 public:
  Room(uint64_t serial, RoomSettings settings, Relay& relay);

  const std::string& Name() const { return _settings.name; }
  const std::string& Version() const { return _settings.version; }
  uint64_t Serial() const { return _serial; }
  bool IsFull() const { return _members.Count() >= _settings.maxPlayers; }
  bool Empty() const { return _members.Empty(); }
  // Open for a random join: room size as asked (0: any) and every expected property lobby-listed
  // and equal.
  bool Matches(const platform::room::protocol::Properties& expected, uint8_t maxPlayers) const;

  // Tells the joiner the room and its history, and the others of the joiner. 0 when full.
  int32_t Join(SessionId session, const std::string& nickName);
  void Leave(int32_t actor);

  void SetNickName(int32_t actor, const std::string& nickName);
  void SetRoomProperties(int32_t actor, const platform::room::protocol::Properties& update);
  void SetPlayerProperties(int32_t actor, const platform::room::protocol::Properties& update);
  void SetMasterClient(int32_t actor, int32_t newMaster);
  void LoadLevel(int32_t actor, const std::string& level);
  ObjectRelay& Objects() { return _objects; }
  OutgoingBudget& Budget() { return _budget; }

 private:
  void Drop(const char* what, int32_t actor, const char* why);

  uint64_t _serial;
  RoomSettings _settings;
  Relay& _relay;
  std::string _label;  // for logs: the serial, never a client's text
  std::string _level;
  Members _members;
  ObjectRelay _objects;
  OutgoingBudget _budget;
};

}  // namespace roomd
