#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/room/protocol/ProtocolTypes.h"
#include "platform/room/protocol/ToClient.h"

namespace roomd {

using SessionId = uint32_t;

// How the room logic reaches clients, kept apart from ENet so rooms can be driven in memory.
class Relay {
 public:
  virtual ~Relay() = default;
  // Encodes once and queues the message to every session given.
  virtual void Send(std::span<const SessionId> sessions, platform::room::protocol::Channel channel,
                    const platform::room::protocol::ToClient::Message& message) = 0;
  // A refused request: counted, and logged within the sender's rate limit.
  virtual void Drop(std::string_view line) = 0;

  void SendTo(SessionId session, const platform::room::protocol::ToClient::Message& message) {
    SessionId one[] = {session};
    Send(one, platform::room::protocol::Channel::Reliable, message);
  }
};

}  // namespace roomd
