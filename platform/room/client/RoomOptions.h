#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/room/protocol/Value.h"

namespace platform::room {

// What a new room is made with.
struct RoomOptions {
  uint8_t maxPlayers = 0;                    // 0: the service's limit
  protocol::Properties properties;           // the room's custom properties
  std::vector<std::string> lobbyProperties;  // keys of `properties` that random joins match on
};

}  // namespace platform::room
