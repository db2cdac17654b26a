#include "platform/services/FrameQueue.h"

#include <algorithm>

namespace platform::services {

FrameQueue::FrameQueue(engine::World& world) : _world(world) {
  _hookId = _world.AddFrameHook(engine::FramePhase::Dispatch, [this] { Pump(); });
}

FrameQueue::~FrameQueue() {
  _world.RemoveFrameHook(_hookId);
}

void FrameQueue::Post(int frames, std::function<void()> call) {
  _calls.emplace(_frame + std::max(frames, 1), std::move(call));
}

void FrameQueue::Pump() {
  ++_frame;
  // Calls posted from inside a call are due later than this frame, so the loop ends.
  while (!_calls.empty() && _calls.begin()->first <= _frame) {
    std::function<void()> call = std::move(_calls.begin()->second);
    _calls.erase(_calls.begin());
    call();
  }
}

}  // namespace platform::services
