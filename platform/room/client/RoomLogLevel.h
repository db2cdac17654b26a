#pragma once

namespace platform::room {

// How much the room client writes to the engine log. Warnings and errors are always written.
enum class RoomLogLevel {
  ErrorsOnly,     // warnings and errors only
  Informational,  // also connection, room and level changes
  Full,           // also every remote call sent and received
};

}  // namespace platform::room
