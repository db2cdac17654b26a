#pragma once

#include <string>

#include "platform/room/client/RoomLink.h"
#include "platform/room/transport/RoomTransport.h"

namespace platform::room {

// The link to roomd over ENet.
class TransportLink : public RoomLink {
 public:
  // False, with a log line, when the connection cannot even start; Poll then gives
  // Disconnected{ConnectFailed}, as for a service that never answers.
  bool Start(const std::string& host, uint16_t port, const std::string& appVersion,
             const PeerTimeouts& timeouts);

  bool Send(const protocol::ToServer::Message& message) override;
  bool SendStreams(std::span<const protocol::StreamEntry> entries) override;
  void Service() override { _transport.Service(); }
  void Flush() override { _transport.Flush(); }
  bool Idle() const override { return _transport.Idle(); }
  void Disconnect() override { _transport.Disconnect(); }
  std::optional<RoomEvent> Poll() override;
  void Recycle(RoomEvent&& event) override { _transport.Recycle(std::move(event)); }
  uint32_t RoundTripTimeMs() const override { return _transport.RoundTripTimeMs(); }

 private:
  RoomTransport _transport;
  bool _startFailed = false;
};

}  // namespace platform::room
