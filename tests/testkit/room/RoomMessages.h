#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/room/protocol/ToServer.h"

namespace testkit::room {

// Requests as the game makes them, with the defaults tests do not care about.
struct RoomMessages {
  // A match room: 8 players, {"mode": mode} listed in the lobby.
  static platform::room::protocol::ToServer::CreateRoom MatchRoom(int32_t mode, std::string name = {});
  static platform::room::protocol::ToServer::Instantiate Object(std::vector<int32_t> viewIds,
                                                                std::string templatePath = "Prefabs/Player");
  static platform::room::protocol::ToServer::Rpc Call(int32_t viewId, std::string method,
                                                      platform::room::protocol::RpcTarget target,
                                                      platform::room::protocol::ValueArray args = {},
                                                      int32_t targetActor = 0);
};

}  // namespace testkit::room
