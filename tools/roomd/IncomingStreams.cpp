/*
 * Holds received stream packets until HandleAll passes them on, session by session in order of
 * first arrival. A packet accepted by Hold belongs to this class, which destroys it after
 * handling, on replacement, in Forget or in the destructor.
 */
#include "tools/roomd/IncomingStreams.h"

#include <algorithm>
#include <cstring>

namespace roomd {

namespace {

constexpr size_t kTickBytes = sizeof(uint64_t);

}  // namespace

IncomingStreams::~IncomingStreams() {
  for (auto& [session, waiting] : _waiting) {
    for (Waiting& w : waiting) enet_packet_destroy(w.packet);
  }
}

uint64_t IncomingStreams::TickOf(const ENetPacket& packet) {
  uint64_t tick = 0;
  // Packet data need not be aligned for a uint64_t, so the bytes are copied.
  std::memcpy(&tick, packet.data, kTickBytes);
  return tick;
}

bool IncomingStreams::Hold(SessionId session, ENetPacket* packet) {
  // On false the packet still belongs to the caller.
  if (packet->dataLength < kTickBytes) return false;
  const uint64_t tick = TickOf(*packet);
  auto [entry, added] = _waiting.try_emplace(session);
  if (added) _order.push_back(session);
  std::vector<Waiting>& waiting = entry->second;
  auto same =
      std::find_if(waiting.begin(), waiting.end(), [tick](const Waiting& w) { return w.tick == tick; });
  if (same == waiting.end()) {
    waiting.push_back(Waiting{tick, packet});
  } else {
    // A later packet with the same tick replaces the earlier one in its place.
    enet_packet_destroy(same->packet);
    same->packet = packet;
  }
  return true;
}

void IncomingStreams::HandleAll(const Handler& handle) {
  std::vector<SessionId> order = std::move(_order);
  _order.clear();
  for (SessionId session : order) {
    auto entry = _waiting.find(session);
    // Forget leaves the session in _order, so it may have no entry here.
    if (entry == _waiting.end()) continue;
    // Moved out first, so a handler that calls Hold or Forget cannot disturb this loop.
    std::vector<Waiting> waiting = std::move(entry->second);
    _waiting.erase(entry);
    for (Waiting& w : waiting) {
      handle(session, std::span<const uint8_t>(w.packet->data, w.packet->dataLength));
      enet_packet_destroy(w.packet);
    }
  }
}

void IncomingStreams::Forget(SessionId session) {
  auto entry = _waiting.find(session);
  if (entry == _waiting.end()) return;
  for (Waiting& w : entry->second) enet_packet_destroy(w.packet);
  _waiting.erase(entry);
}

}  // namespace roomd
