#pragma once

#include <string>

#include "platform/room/client/RoomPlayer.h"
#include "platform/room/protocol/ProtocolTypes.h"
#include "platform/room/transport/RoomEvent.h"

namespace platform::room {

// The room service's notices. A component that wants them derives from this interface too and
// subscribes with RoomClient::AddCallbackTarget; a notice for a destroyed component is dropped.
// Online, notices arrive in the frame's dispatch step in the order the service sent them;
// offline, at once, inside the request that caused them.
class RoomCallbacks {
 public:
  virtual ~RoomCallbacks() = default;

  virtual void OnConnectedToMaster() {}
  virtual void OnJoinRandomFailed(protocol::ErrorCode /*code*/, const std::string& /*message*/) {}
  virtual void OnCreatedRoom() {}
  virtual void OnCreateRoomFailed(protocol::ErrorCode /*code*/, const std::string& /*message*/) {}
  virtual void OnJoinedRoom() {}
  virtual void OnPlayerEnteredRoom(const RoomPlayer& /*player*/) {}
  // The player has left already: IsInRoom() is false.
  virtual void OnPlayerLeftRoom(const RoomPlayer& /*player*/) {}
  virtual void OnMasterClientSwitched(const RoomPlayer& /*newMaster*/) {}
  // `changed` holds the keys as applied; a none value means the key was removed.
  virtual void OnRoomPropertiesUpdate(const protocol::Properties& /*changed*/) {}
  virtual void OnPlayerPropertiesUpdate(const RoomPlayer& /*player*/,
                                        const protocol::Properties& /*changed*/) {}
  // Whatever the cause: a requested disconnection, a failed connection or a lost one.
  virtual void OnDisconnected(DisconnectCause /*cause*/) {}
};

}  // namespace platform::room
