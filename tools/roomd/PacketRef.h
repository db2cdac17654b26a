#pragma once

#include <enet/enet.h>

#include <utility>

namespace roomd {

// One hold on an ENet packet while it waits in a queue of ours. The hold is counted in ENet's own
// reference count (which every peer send adds to), so ENet frees the packet only once neither a
// queue of ours nor a send to a peer still needs it.
class PacketRef {
 public:
  explicit PacketRef(ENetPacket* packet) : _packet(packet) { ++_packet->referenceCount; }
  ~PacketRef() { Release(); }
  PacketRef(PacketRef&& other) noexcept : _packet(std::exchange(other._packet, nullptr)) {}
  PacketRef& operator=(PacketRef&& other) noexcept {
    if (this != &other) {
      Release();
      _packet = std::exchange(other._packet, nullptr);
    }
    return *this;
  }
  PacketRef(const PacketRef&) = delete;
  PacketRef& operator=(const PacketRef&) = delete;

  ENetPacket* Get() const { return _packet; }

 private:
  void Release() {
    if (_packet != nullptr && --_packet->referenceCount == 0) enet_packet_destroy(_packet);
    _packet = nullptr;
  }

  ENetPacket* _packet;
};

}  // namespace roomd
