#pragma once

#include <enet/enet.h>

#include <cstdint>
#include <vector>

#include "tools/roomd/OutgoingBudget.h"
#include "tools/roomd/PacketRef.h"

namespace roomd {

// What the server has for one client since its last flush. It all goes to ENet at once at the end
// of a service round, so ENet packs many messages into each datagram instead of sending about one
// per message. Stream values are kept newest-first: a newer tick of the same writer's views replaces
// the one still waiting.
class PeerOutbox {
 public:
  // Identifies the tick a stream message belongs to: its writer and first view.
  static uint64_t StreamKey(int32_t writer, int32_t firstView);

  void QueueReliable(ENetPacket* packet);
  void QueueStream(uint64_t key, ENetPacket* packet);
  bool Empty() const { return _reliable.empty() && _streams.empty(); }

  // Hands the calls and notices to ENet, then the stream values while `budget` has room (null: no
  // budget); what the budget holds back waits for the next flush. True when nothing is left.
  bool Flush(ENetPeer* peer, OutgoingBudget* budget);

 private:
  struct Stream {
    uint64_t key;
    PacketRef packet;
  };

  std::vector<PacketRef> _reliable;
  std::vector<Stream> _streams;
};

}  // namespace roomd
