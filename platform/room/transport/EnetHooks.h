#pragma once

#include "platform/room/transport/DatagramFilter.h"
#include "platform/room/transport/PeerTimeouts.h"

struct _ENetHost;
struct _ENetPeer;

namespace platform::room {

// Settings that ENet takes per host or per peer, for the client and the server alike.
class EnetHooks {
 public:
  // The throttle part applies to connected peers only: call it again on connect.
  static void ApplyTimeouts(_ENetPeer* peer, const PeerTimeouts& timeouts);
  // Nothing queued, unacknowledged or undispatched on any peer, and no datagram waiting on the
  // socket: everything this host sent reliably has arrived and everything sent to it was read.
  static bool Idle(const _ENetHost* host);
  // Binds a filter to a host through ENet's intercept hook, which carries no user data.
  // An empty filter removes the host's filter.
  static void InstallFilter(_ENetHost* host, DatagramFilter filter);
  static void RemoveFilter(_ENetHost* host);
};

}  // namespace platform::room
