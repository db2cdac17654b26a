/*
 * Picks out the three buffered call targets, wire values 5 to 7, by name.
 */
#include "platform/room/protocol/ProtocolTypes.h"

namespace platform::room::protocol {

bool IsBuffered(RpcTarget target) {
  return target == RpcTarget::AllBuffered || target == RpcTarget::OthersBuffered ||
         target == RpcTarget::AllBufferedViaServer;
}

}  // namespace platform::room::protocol
