#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/room/protocol/ProtocolTypes.h"
#include "platform/room/protocol/ToClient.h"
#include "tools/roomd/Relay.h"

namespace roomd {

struct Member {
  SessionId session = 0;
  platform::room::protocol::PlayerInfo info;
};

// The players of one room in actor order, the master client among them, and sends to them.
class Members {
 public:
  explicit Members(Relay& relay) : _relay(relay) {}

  // Gives the next actor number (from 1, never reused in the room); 0 when they are used up.
  int32_t Add(SessionId session, const std::string& nickName);
  void Remove(int32_t actor);
  Member* Find(int32_t actor);
  const Member* Find(int32_t actor) const;
  size_t Count() const { return _members.size(); }
  bool Empty() const { return _members.empty(); }
  std::vector<platform::room::protocol::PlayerInfo> Infos() const;

  int32_t Master() const { return _master; }
  bool IsMaster(int32_t actor) const { return actor == _master; }
  void SetMaster(int32_t actor) { _master = actor; }
  // The member with the lowest actor number; 0 in an empty room.
  int32_t Lowest() const { return _members.empty() ? 0 : _members.front().info.actorNumber; }

  void SendAll(const platform::room::protocol::ToClient::Message& message,
               platform::room::protocol::Channel channel = platform::room::protocol::Channel::Reliable);
  void SendOthers(int32_t actor, const platform::room::protocol::ToClient::Message& message,
                  platform::room::protocol::Channel channel = platform::room::protocol::Channel::Reliable);
  void SendTo(int32_t actor, const platform::room::protocol::ToClient::Message& message);

 private:
  std::vector<SessionId> Sessions(int32_t except) const;

  Relay& _relay;
  std::vector<Member> _members;  // ascending actor numbers
  int32_t _master = 0;
  int32_t _nextActor = 1;
};

}  // namespace roomd
