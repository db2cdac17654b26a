/*
 * Chooses a frame clock by run mode, and paces real-time frames by sleeping up to a cap and then
 * measuring the time that really passed.
 */
#include "engine/core/FrameClock.h"

#include <thread>

namespace engine {

std::unique_ptr<FrameClock> FrameClock::Create(RunMode mode) {
  if (mode == RunMode::RealTime) return std::make_unique<RealTimeClock>();
  return std::make_unique<SimulatedClock>();
}

float RealTimeClock::NextFrameDelta() {
  // Integer division makes this 16666 microseconds.
  constexpr auto kFrame = std::chrono::microseconds(1'000'000 / 60);
  auto target = _last + kFrame;
  if (Clock::now() < target) std::this_thread::sleep_until(target);
  auto now = Clock::now();
  float delta = std::chrono::duration<float>(now - _last).count();
  // Storing the measured time, not the target, keeps the deltas adding up to real elapsed time
  // after a late frame.
  _last = now;
  return delta;
}

}  // namespace engine
