#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "engine/core/World.h"

namespace platform::services {

// Calls a headless service owes its callers, run at the Dispatch phase of a later frame on the main
// thread, never inside the call that posted them. Counts frames, not seconds, so every outcome is
// the same in simulated and real-time runs. Must not outlive its world.
class FrameQueue {
 public:
  explicit FrameQueue(engine::World& world);
  ~FrameQueue();
  FrameQueue(const FrameQueue&) = delete;
  FrameQueue& operator=(const FrameQueue&) = delete;

  // Runs `call` at the Dispatch phase `frames` frames from now (at least the next frame). Calls due
  // in the same frame run in the order they were posted.
  void Post(int frames, std::function<void()> call);
  size_t Pending() const { return _calls.size(); }

 private:
  void Pump();

  engine::World& _world;
  int _hookId = 0;
  int64_t _frame = 0;                                    // frames pumped so far
  std::multimap<int64_t, std::function<void()>> _calls;  // by due frame, then posting order
};

}  // namespace platform::services
