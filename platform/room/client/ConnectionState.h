#pragma once

namespace platform::room {

// Where the room client stands, as its notices have told the game so far.
enum class ConnectionState {
  Disconnected,
  Connecting,
  ConnectedToMaster,  // may join or create rooms
  InRoom,
  Disconnecting,
};

}  // namespace platform::room
