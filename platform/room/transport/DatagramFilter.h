#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace platform::room {

// Sees every datagram a host receives, before ENet does; returning true drops it.
// Tests use it for seeded packet loss.
using DatagramFilter = std::function<bool(std::span<const uint8_t> datagram)>;

}  // namespace platform::room
