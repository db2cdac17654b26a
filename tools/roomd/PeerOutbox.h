#pragma once

#include <enet/enet.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/room/protocol/ToClient.h"

#include "tools/roomd/OutgoingBudget.h"
#include "tools/roomd/PacketRef.h"

namespace roomd {

// What the server has for one client since its last flush. It all goes to ENet at once at the end
// of a service round, so ENet packs many messages into each datagram instead of sending about one
// per message. Stream values are kept newest-first: a newer tick of the same writer's views replaces
// the one still waiting.
class PeerOutbox {
 public:
  // For a stream message on the stream channel, the tick it belongs to (its writer and first view);
  // nothing for everything else, which is reliable.
  static std::optional<uint64_t> StreamKey(platform::room::protocol::Channel channel,
                                           const platform::room::protocol::ToClient::Message& message);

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
