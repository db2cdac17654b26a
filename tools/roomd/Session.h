#pragma once

#include <cstdint>
#include <string>

#include "tools/roomd/Relay.h"

namespace roomd {

class Room;

// One client connection as the server sees it.
struct Session {
  enum class Stage { AwaitingHello, AtMaster, Closing };

  SessionId id = 0;
  Stage stage = Stage::AwaitingHello;
  std::string appVersion;
  std::string nickName;
  // The room joined, or null. A room is removed only once empty, so a member's pointer stays valid.
  Room* room = nullptr;
  int32_t actor = 0;
};

}  // namespace roomd
