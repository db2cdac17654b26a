#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/room/transport/PeerTimeouts.h"

namespace roomd {

struct ServerOptions {
  std::string host = "127.0.0.1";  // loopback unless told otherwise
  uint16_t port = 0;               // 0: the system picks one (see RoomServer::Port)
  size_t maxClients = 1024;        // ENet allows at most 4095
  uint32_t helloTimeoutMs = 5000;  // ms a new connection has to say a valid hello
  platform::room::PeerTimeouts timeouts;
};

}  // namespace roomd
