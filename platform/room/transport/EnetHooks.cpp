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
    filter = it->second;
  }
  return filter(std::span<const uint8_t>(host->receivedData, host->receivedDataLength)) ? 1 : 0;
}

}  // namespace

void EnetHooks::ApplyTimeouts(ENetPeer* peer, const PeerTimeouts& timeouts) {
  enet_peer_timeout(peer, timeouts.limit, timeouts.minimumMs, timeouts.maximumMs);
  if (timeouts.pingIntervalMs != 0) enet_peer_ping_interval(peer, timeouts.pingIntervalMs);
}

void EnetHooks::InstallFilter(ENetHost* host, DatagramFilter filter) {
  if (!filter) {
    RemoveFilter(host);
    return;
  }
  FilterRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  registry.filters[host] = std::move(filter);
  host->intercept = Intercept;
}

void EnetHooks::RemoveFilter(ENetHost* host) {
  FilterRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  registry.filters.erase(host);
  host->intercept = nullptr;
}

}  // namespace platform::room
