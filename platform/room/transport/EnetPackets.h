#pragma once

#include <cstdint>
#include <span>

#include "platform/room/protocol/ProtocolTypes.h"

struct _ENetPacket;
struct _ENetPeer;

namespace platform::room {

// Packets of the room protocol: reliable on Channel::Reliable, unreliable sequenced (fragmented
// unreliably when large, never promoted to reliable) on Channel::Stream.
class EnetPackets {
 public:
  static _ENetPacket* Make(protocol::Channel channel, std::span<const uint8_t> bytes);
  // Queues one packet to several peers; the packet is freed when the last send is done
  // (or at once when no peer took it). Returns how many peers took it.
  static size_t SendToAll(std::span<_ENetPeer* const> peers, protocol::Channel channel, _ENetPacket* packet);
  static bool Send(_ENetPeer* peer, protocol::Channel channel, std::span<const uint8_t> bytes);
};

}  // namespace platform::room
