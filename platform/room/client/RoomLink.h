#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/room/protocol/ToServer.h"
#include "platform/room/transport/RoomEvent.h"

namespace platform::room {

// The room client's way to the service: the real one over the network or the offline loop-back.
// Requests return false, with a log line, when they are malformed or cannot be sent; everything
// the service answers comes back through Poll, Disconnected last.
class RoomLink {
 public:
  virtual ~RoomLink() = default;

  virtual bool Send(const protocol::ToServer::Message& message) = 0;
  virtual bool SendStreams(std::span<const protocol::StreamEntry> entries) = 0;
  // Moves packets both ways; call it every frame.
  virtual void Service() = 0;
  // Sends what is queued now.
  virtual void Flush() = 0;
  // Nothing on the way in either direction (see RoomTransport::Idle).
  virtual bool Idle() const = 0;
  virtual void Disconnect() = 0;
  virtual std::optional<RoomEvent> Poll() = 0;
  // A polled event, handled; the link may keep its buffers for later events.
  virtual void Recycle(RoomEvent&& /*event*/) {}
  virtual uint32_t RoundTripTimeMs() const = 0;
};

}  // namespace platform::room
