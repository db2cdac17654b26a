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
};

}  // namespace platform::room
