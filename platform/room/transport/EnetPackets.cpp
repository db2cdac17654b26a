/*
 * Copies encoded messages into ENet packets and queues them on peers, the channel choosing the
 * delivery flags. Send is the one-peer case of SendToAll, which settles the packet's ownership for
 * both.
 */
#include "platform/room/transport/EnetPackets.h"

#include <enet/enet.h>

namespace platform::room {

ENetPacket* EnetPackets::Make(protocol::Channel channel, std::span<const uint8_t> bytes) {
  enet_uint32 flags = channel == protocol::Channel::Reliable ? ENET_PACKET_FLAG_RELIABLE
                                                             : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
  return enet_packet_create(bytes.data(), bytes.size(), flags);
}

size_t EnetPackets::SendToAll(std::span<ENetPeer* const> peers, protocol::Channel channel,
                              ENetPacket* packet) {
  if (packet == nullptr) return 0;
  size_t sent = 0;
  for (ENetPeer* peer : peers) {
    // Each successful send adds a reference to the same packet, so one copy of the bytes serves
    // several peers.
    if (enet_peer_send(peer, static_cast<enet_uint8>(channel), packet) == 0) ++sent;
  }
  // A packet no peer queued is still ours to free.
  if (packet->referenceCount == 0) enet_packet_destroy(packet);
  return sent;
}

bool EnetPackets::Send(ENetPeer* peer, protocol::Channel channel, std::span<const uint8_t> bytes) {
  ENetPeer* peers[] = {peer};
  return SendToAll(peers, channel, Make(channel, bytes)) == 1;
}

}  // namespace platform::room
