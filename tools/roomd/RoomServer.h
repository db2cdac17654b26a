#pragma once

#include <cstdint>
#include <memory>

#include "platform/room/transport/DatagramFilter.h"
#include "tools/roomd/ServerOptions.h"

namespace roomd {

struct ServerStats {
  uint64_t received = 0;      // messages decoded
  uint64_t delivered = 0;     // message copies queued to clients
  uint64_t dropped = 0;       // malformed or refused messages (their log lines are rate-limited)
  uint64_t datagramsIn = 0;   // UDP datagrams received
  uint64_t datagramsOut = 0;  // UDP datagrams sent
};

// The relay server on ENet. Single-threaded: Service() does all the work on the caller's thread.
// A client connects (ENet data = protocol version), says Hello with its app version within the
// hello deadline and is then at the master: it may join, create and leave rooms. Every message is
// checked; a bad one is dropped with a log line (rate-limited per client) and never reaches another
// client or room. What one service round produces for a client goes out together at its end.
class RoomServer {
 public:
  explicit RoomServer(ServerOptions options);
  ~RoomServer();
  RoomServer(const RoomServer&) = delete;
  RoomServer& operator=(const RoomServer&) = delete;

  // Binds the socket; false with a log line on failure.
  bool Start();
  // The bound port (the system's pick when the options asked for 0).
  uint16_t Port() const;
  // Handles what has arrived, waiting up to timeoutMs for the first event, then sends.
  void Service(uint32_t timeoutMs);
  // Nothing on the way to or from any client (see platform::room::EnetHooks::Idle).
  bool Idle() const;
  // Tells every client the server is going; they see Disconnected{ServerShutdown}.
  void Shutdown();

  void SetIncomingFilter(platform::room::DatagramFilter filter);
  ServerStats Stats() const;
  size_t RoomCount() const;
  size_t ClientCount() const;

 private:
  class Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace roomd
