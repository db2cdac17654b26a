/*
 * Applies peer settings, tests a host for pending traffic and runs received datagrams through
 * per-host filters. ENet's intercept callback gets the host but no context of ours, so a
 * mutex-guarded map keyed by host pointer leads Intercept to its filter. An entry stays until it
 * is removed.
 */
#include "platform/room/transport/EnetHooks.h"

#include <enet/enet.h>

#include <map>
#include <mutex>

namespace platform::room {
namespace {

struct FilterRegistry {
  std::mutex mutex;
  std::map<ENetHost*, DatagramFilter> filters;
};

FilterRegistry& Registry() {
  static FilterRegistry registry;
  return registry;
}

int ENET_CALLBACK Intercept(ENetHost* host, ENetEvent*) {
  DatagramFilter filter;
  {
    FilterRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.filters.find(host);
    if (it == registry.filters.end()) return 0;
    // Copied so that the filter runs without the lock; one that installs or removes filters itself
    // would otherwise deadlock on the mutex.
    filter = it->second;
  }
  return filter(std::span<const uint8_t>(host->receivedData, host->receivedDataLength)) ? 1 : 0;
}

bool PeerIdle(const ENetPeer& peer) {
  return enet_list_empty(&peer.acknowledgements) && enet_list_empty(&peer.sentReliableCommands) &&
         enet_list_empty(&peer.outgoingCommands) && enet_list_empty(&peer.dispatchedCommands);
}

bool DatagramWaiting(ENetSocket socket) {
  enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
  // A zero timeout only polls. The wait also returns 0 when nothing arrived, so the condition flag
  // has to be tested too.
  return enet_socket_wait(socket, &condition, 0) == 0 && (condition & ENET_SOCKET_WAIT_RECEIVE) != 0;
}

}  // namespace

void EnetHooks::ApplyTimeouts(ENetPeer* peer, const PeerTimeouts& timeouts) {
  enet_peer_timeout(peer, timeouts.limit, timeouts.minimumMs, timeouts.maximumMs);
  // Zero keeps the peer's present interval; passed on, ENet would take it as a request for its
  // default.
  if (timeouts.pingIntervalMs != 0) enet_peer_ping_interval(peer, timeouts.pingIntervalMs);
  if (timeouts.steadyThrottle && peer->state == ENET_PEER_STATE_CONNECTED) {
    // On this end only and once connected: the handshake checks that the other end echoes the
    // settings the connect request carried, and a peer still in its handshake refuses ENet's
    // throttle-configure command.
    peer->packetThrottle = ENET_PEER_PACKET_THROTTLE_SCALE;
    peer->packetThrottleAcceleration = ENET_PEER_PACKET_THROTTLE_SCALE;
    // With no deceleration, a rising round-trip time no longer lowers the throttle, which would
    // make ENet drop unreliable packets.
    peer->packetThrottleDeceleration = 0;
  }
}

bool EnetHooks::Idle(const ENetHost* host) {
  if (!enet_list_empty(&host->dispatchQueue) || DatagramWaiting(host->socket)) return false;
  for (size_t i = 0; i < host->peerCount; ++i) {
    if (!PeerIdle(host->peers[i])) return false;
  }
  return true;
}

void EnetHooks::InstallFilter(ENetHost* host, DatagramFilter filter) {
  // An empty function must not be stored, as calling it in Intercept would throw.
  if (!filter) {
    RemoveFilter(host);
    return;
  }
  FilterRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  registry.filters[host] = std::move(filter);
  host->intercept = Intercept;
}

// Needs a live host, since its hook is cleared here: call it before the host is destroyed.
void EnetHooks::RemoveFilter(ENetHost* host) {
  FilterRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  registry.filters.erase(host);
  host->intercept = nullptr;
}

}  // namespace platform::room
