#pragma once

#include <cstdint>
#include <string>

#include "tools/roomd/Relay.h"

namespace roomd {

class Room;

// One client connection as the server sees it.
struct Session {
  enum class Stage { AwaitingHello, AtMaster, Closing };

  explicit Session(SessionId sessionId) : id(sessionId) {}

  SessionId id = 0;
  Stage stage = Stage::AwaitingHello;
  int malformed = 0;  // messages that did not decode, came on the wrong channel or were too long
  std::string appVersion;
  std::string nickName;
  // The room joined, or null. A room is removed only once empty, so a member's pointer stays valid.
  Room* room = nullptr;
  int32_t actor = 0;
};

}  // namespace roomd
