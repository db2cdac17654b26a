/*
 * Collects the packets for one peer and passes them to ENet in Flush, reliable ones first. Each
 * queued packet is held by a PacketRef, so clearing or replacing an entry gives up that hold.
 */
#include "tools/roomd/PeerOutbox.h"

#include <algorithm>

#include "platform/room/protocol/ProtocolTypes.h"

namespace roomd {

using platform::room::protocol::Channel;
namespace ToClient = platform::room::protocol::ToClient;

std::optional<uint64_t> PeerOutbox::StreamKey(Channel channel, const ToClient::Message& message) {
  const auto* stream = std::get_if<ToClient::Stream>(&message);
  if (channel != Channel::Stream || stream == nullptr || stream->entries.empty()) return std::nullopt;
  // The actor fills the upper 32 bits and the view the lower: actor 2 with view 2001 gives 2 *
  // 2^32 + 2001. The unsigned casts keep a negative number from spilling into the other half.
  return (uint64_t{static_cast<uint32_t>(stream->senderActor)} << 32) |
         static_cast<uint32_t>(stream->entries.front().viewId);
}

void PeerOutbox::QueueReliable(ENetPacket* packet) {
  _reliable.emplace_back(packet);
}

void PeerOutbox::QueueStream(uint64_t key, ENetPacket* packet) {
  auto waiting =
      std::find_if(_streams.begin(), _streams.end(), [key](const Stream& s) { return s.key == key; });
  if (waiting != _streams.end()) {
    // The newer packet takes the old one's place in the queue, so a writer that updates often is
    // not pushed back behind others.
    waiting->packet = PacketRef(packet);
  } else {
    _streams.push_back(Stream{key, PacketRef(packet)});
  }
}

bool PeerOutbox::Flush(ENetPeer* peer, OutgoingBudget* budget) {
  for (const PacketRef& packet : _reliable) {
    if (enet_peer_send(peer, static_cast<enet_uint8>(Channel::Reliable), packet.Get()) == 0 &&
        budget != nullptr) {
      budget->Spend(packet.Get()->dataLength);
    }
  }
  _reliable.clear();
  size_t sent = 0;
  // The budget is asked before each packet, not for its size, so the last one sent may take it
  // below zero. The unsent rest keeps its order for the next flush.
  for (; sent < _streams.size() && (budget == nullptr || budget->HasRoom()); ++sent) {
    ENetPacket* packet = _streams[sent].packet.Get();
    if (enet_peer_send(peer, static_cast<enet_uint8>(Channel::Stream), packet) == 0 && budget != nullptr) {
      budget->Spend(packet->dataLength);
    }
  }
  _streams.erase(_streams.begin(), _streams.begin() + static_cast<std::ptrdiff_t>(sent));
  return _streams.empty();
}

}  // namespace roomd
