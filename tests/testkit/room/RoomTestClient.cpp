/*
 * Services the transport, then empties its event queue into the client's log.
 */
#include "tests/testkit/room/RoomTestClient.h"

namespace testkit::room {

void RoomTestClient::Service() {
  _transport.Service();
  while (auto event = _transport.Poll()) _events.push_back(std::move(*event));
}

}  // namespace testkit::room
