/*
 * Converts players to wire values and back, resolving actor numbers through the client.
 */
#include "platform/room/client/RoomValues.h"

#include "platform/room/client/RoomClient.h"

namespace platform::room {

protocol::Value ToValue(const RoomPlayer& player) {
  if (!player) return protocol::Value();
  return protocol::Value(protocol::PlayerRef{player.ActorNumber()});
}

bool ReadValue(const protocol::Value& value, RoomPlayer& out, const RoomClient& client) {
  if (value.IsNone()) {
    out = RoomPlayer();
    return true;
  }
  const protocol::PlayerRef* ref = value.Get<protocol::PlayerRef>();
  if (ref == nullptr) return false;
  // Success does not prove membership: a departed player's number still gives a player, with
  // IsInRoom() false.
  out = client.PlayerByActorNumber(ref->actorNumber);
  return true;
}

}  // namespace platform::room
