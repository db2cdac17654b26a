#pragma once

#include <cstddef>
#include <cstdint>

namespace roomd {

// What one client may ask of the server. The decoder's structural limits come first; these keep
// one room's state bounded so a hostile client cannot grow it without end.
struct ServerLimits {
  static constexpr uint8_t kMaxPlayersPerRoom = 32;  // also the size of a room created with 0
  static constexpr size_t kMaxNameBytes = 64;        // app versions, room names, nicknames, levels, methods
  static constexpr size_t kMaxTemplatePathBytes = 256;
  static constexpr size_t kMaxRoomProperties = 64;
  static constexpr size_t kMaxPlayerProperties = 32;
  static constexpr size_t kMaxLobbyProperties = 16;
  static constexpr size_t kMaxPropertyKeyBytes = 32;
  static constexpr size_t kMaxPropertyTextBytes = 256;
  static constexpr size_t kMaxViewsPerObject = 8;
  // A client that sends more malformed messages than this (the real client sends none) is dropped.
  static constexpr int kMaxMalformedMessages = 32;
  // Creations and buffered calls kept per room, and their encoded size with the kept stream values;
  // each seat and the room itself get an equal share (EventCache).
  static constexpr size_t kMaxCachedEvents = 8192;
  static constexpr size_t kMaxCachedBytes = 4u << 20;
  // What a room may send its members per second, per seat (about 1 Mbit/s a client); past it the
  // room's stream values wait and the newest wins (OutgoingBudget).
  static constexpr size_t kOutgoingBytesPerSeat = 128u << 10;
};

}  // namespace roomd
