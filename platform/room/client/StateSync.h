#pragma once

#include <vector>

#include "platform/room/protocol/ToClient.h"

namespace platform::room {

class RoomClient;

// State streams: at 10 ticks a second the client writes every view it writes (see
// NetworkView::IsMine) that observes something, in one unreliable batch; arriving streams are
// read into the other copies, and their observed transforms are smoothed every frame.
class StateSync {
 public:
  static constexpr double kInterval = 0.1;  // unscaled seconds between ticks

  explicit StateSync(RoomClient& client) : _client(client) {}

  // The next tick comes at once (a new room).
  void Restart(double now) { _nextTick = now; }
  // After-frame step: writes when a tick is due.
  void Tick(double now);
  void Apply(const protocol::ToClient::Stream& stream);
  void Smooth(float deltaSeconds);

 private:
  RoomClient& _client;
  double _nextTick = 0;
  std::vector<protocol::StreamEntry> _entries;  // the tick's entries, reused
};

}  // namespace platform::room
