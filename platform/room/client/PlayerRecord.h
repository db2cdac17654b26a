#pragma once

#include <cstdint>
#include <string>

#include "platform/room/protocol/Value.h"

namespace platform::room {

// What the client knows of one room member. The room updates it in place, so every RoomPlayer
// that shares it sees the latest nickname and properties, and that the member left.
struct PlayerRecord {
  uint64_t roomSerial = 0;  // which stay in which room (0: outside rooms); actor numbers restart per room
  int32_t actorNumber = 0;
  std::string nickName;
  protocol::Properties properties;
  bool isLocal = false;
  bool inRoom = false;
};

}  // namespace platform::room
