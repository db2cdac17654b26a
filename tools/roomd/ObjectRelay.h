#pragma once

#include <cstdint>
#include <string>

#include "platform/room/protocol/ToServer.h"
#include "tools/roomd/EventCache.h"
#include "tools/roomd/Members.h"
#include "tools/roomd/Relay.h"
#include "tools/roomd/RoomObjects.h"

namespace roomd {

// Networked creation and destruction, remote calls and state streams of one room: checks each
// request against the objects and their owners, relays it and keeps what late joiners need.
class ObjectRelay {
 public:
  ObjectRelay(Members& members, Relay& relay, const std::string& label, uint8_t maxPlayers)
      : _members(members), _relay(relay), _label(label), _cache(maxPlayers) {}

  void Instantiate(int32_t actor, const platform::room::protocol::ToServer::Instantiate& request);
  void Destroy(int32_t actor, int32_t objectId);
  void Rpc(int32_t actor, const platform::room::protocol::ToServer::Rpc& call);
  void Stream(int32_t actor, const platform::room::protocol::ToServer::Stream& stream);

  // A leaving member's objects go (the others are told) with its buffered calls on every view.
  void RemoveActor(int32_t actor);
  void ReplayTo(SessionId session) const;
  // A new level: nothing networked of the old one remains.
  void Clear();

 private:
  void Drop(const char* what, int32_t actor, const std::string& why);
  void RemoveObject(int32_t objectId);
  void Deliver(int32_t actor, const platform::room::protocol::ToServer::Rpc& call,
               const platform::room::protocol::ToClient::Message& message);

  Members& _members;
  Relay& _relay;
  const std::string& _label;
  RoomObjects _objects;
  EventCache _cache;
};

}  // namespace roomd
