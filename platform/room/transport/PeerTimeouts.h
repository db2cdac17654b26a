#pragma once

#include <cstdint>

namespace platform::room {

// ENet's time-out and ping settings for one peer; a zero keeps ENet's default
// (limit 32, minimum 5000 ms, maximum 30000 ms, ping every 500 ms). Tests shorten them.
struct PeerTimeouts {
  uint32_t limit = 0;           // multiples of the round-trip time before a time-out
  uint32_t minimumMs = 0;       // ms
  uint32_t maximumMs = 0;       // ms
  uint32_t pingIntervalMs = 0;  // ms
  // Keeps ENet's packet throttle fully open: unreliable packets are never dropped because the
  // round-trip time grew. Off in the game; lock-step test beds, whose round trips follow the
  // machine's load rather than the network, turn it on.
  bool steadyThrottle = false;
};

}  // namespace platform::room
