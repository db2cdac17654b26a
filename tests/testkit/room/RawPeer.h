#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/room/protocol/ProtocolTypes.h"
#include "tests/testkit/room/RoomTestBed.h"

struct _ENetHost;
struct _ENetPeer;

namespace testkit::room {

// A bare ENet peer that sends roomd whatever bytes a test gives it: truncated, fuzzed or
// hostile messages the real client would never produce. Serviced by the bed while it lives.
class RawPeer {
 public:
  explicit RawPeer(RoomTestBed& bed);
  ~RawPeer();
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;

  // ENet connect data is the protocol version unless a test says otherwise.
  bool Connect(uint32_t connectData = platform::room::protocol::kProtocolVersion);
  void Send(platform::room::protocol::Channel channel, std::span<const uint8_t> bytes);
  bool Connected() const { return _connected; }
  bool Disconnected() const { return _disconnected; }
  uint32_t DisconnectData() const { return _disconnectData; }
  // Every message roomd sent, undecoded.
  const std::vector<std::vector<uint8_t>>& Received() const { return _received; }

 private:
  void Service();

  RoomTestBed& _bed;
  _ENetHost* _host = nullptr;
  _ENetPeer* _peer = nullptr;
  int _pumpId = 0;
  bool _connected = false;
  bool _disconnected = false;
  uint32_t _disconnectData = 0;
  std::vector<std::vector<uint8_t>> _received;
};

}  // namespace testkit::room
