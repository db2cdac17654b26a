#pragma once

#include <enet/enet.h>

#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

#include "tools/roomd/Relay.h"

namespace roomd {

// Stream messages that arrived during a service round, handled at its end. A newer tick of the same
// writer's views replaces the one still waiting, unread: when the server is behind and a round
// gathers several ticks of a client, only its newest costs any work, so an overloaded server
// sheds stream values rather than calls.
class IncomingStreams {
 public:
  using Handler = std::function<void(SessionId, std::span<const uint8_t>)>;

  IncomingStreams() = default;
  ~IncomingStreams();
  IncomingStreams(const IncomingStreams&) = delete;
  IncomingStreams& operator=(const IncomingStreams&) = delete;

  // Takes the packet. False (and the packet is left to the caller) when it is too short to be a
  // tick, so that it is handled at once like any malformed message.
  bool Hold(SessionId session, ENetPacket* packet);
  // Hands every waiting message to `handle`, oldest first, and frees it.
  void HandleAll(const Handler& handle);
  // The client went: what it sent goes unread.
  void Forget(SessionId session);

 private:
  struct Waiting {
    uint64_t tick;
    ENetPacket* packet;
  };

  // Version, kind, entry count and first view id: the same for every tick of one writer's views.
  static uint64_t TickOf(const ENetPacket& packet);

  std::unordered_map<SessionId, std::vector<Waiting>> _waiting;
  std::vector<SessionId> _order;  // sessions in the order their first message came
};

}  // namespace roomd
