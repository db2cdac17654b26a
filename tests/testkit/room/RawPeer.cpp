/*
 * Runs a one-peer ENet host from the test bed's pump, so its callbacks happen only while the bed
 * pumps. Connect starts the handshake and Service records what arrives in flags and byte vectors
 * for the test to read.
 */
#include "tests/testkit/room/RawPeer.h"

#include <enet/enet.h>

#include "platform/room/transport/EnetPackets.h"
#include "platform/room/transport/EnetRuntime.h"

namespace testkit::room {

RawPeer::RawPeer(RoomTestBed& bed) : _bed(bed) {
  platform::room::EnetRuntime::Initialize();
  _host = enet_host_create(nullptr, 1, platform::room::protocol::kChannelCount, 0, 0);
  // The pump captures this object, so the destructor must remove it before anything else goes.
  _pumpId = _bed.AddPump([this] { Service(); });
}

RawPeer::~RawPeer() {
  _bed.RemovePump(_pumpId);
  if (_peer != nullptr && _connected && !_disconnected) enet_peer_disconnect_now(_peer, 1);
  if (_host != nullptr) enet_host_destroy(_host);
}

bool RawPeer::Connect(uint32_t connectData) {
  if (_host == nullptr) return false;
  ENetAddress address{};
  enet_address_set_host(&address, "127.0.0.1");
  address.port = _bed.Port();
  _peer = enet_host_connect(_host, &address, platform::room::protocol::kChannelCount, connectData);
  // A disconnect also ends the wait, so a refused peer returns false without using up the time
  // limit.
  return _peer != nullptr && _bed.PumpUntil([this] { return _connected || _disconnected; }) && _connected;
}

void RawPeer::Send(platform::room::protocol::Channel channel, std::span<const uint8_t> bytes) {
  if (_peer != nullptr) platform::room::EnetPackets::Send(_peer, channel, bytes);
}

void RawPeer::Service() {
  ENetEvent event;
  // A zero time-out never blocks; the loop drains every event already due.
  while (_host != nullptr && enet_host_service(_host, &event, 0) > 0) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        _connected = true;
        break;
      case ENET_EVENT_TYPE_RECEIVE:
        // The bytes are copied out because the packet is destroyed next.
        _received.emplace_back(event.packet->data, event.packet->data + event.packet->dataLength);
        enet_packet_destroy(event.packet);
        break;
      case ENET_EVENT_TYPE_DISCONNECT:
        _disconnected = true;
        _disconnectData = event.data;
        break;
      case ENET_EVENT_TYPE_NONE:
        break;
    }
  }
}

}  // namespace testkit::room
