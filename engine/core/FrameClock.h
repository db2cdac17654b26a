#pragma once

#include <chrono>
#include <memory>

namespace engine {

// Simulated: each frame is 1/60 s of game time, no sleeping (tests, single-process runs).
// RealTime: sleeps to the 60 fps cap and measures the wall clock (runs beside other processes).
enum class RunMode { Simulated, RealTime };

// Tells the host loop how much unscaled time the next frame covers.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  virtual float NextFrameDelta() = 0;
  virtual RunMode Mode() const = 0;
  static std::unique_ptr<FrameClock> Create(RunMode mode);
};

class SimulatedClock : public FrameClock {
 public:
  float NextFrameDelta() override { return 1.0f / 60.0f; }
  RunMode Mode() const override { return RunMode::Simulated; }
};

class RealTimeClock : public FrameClock {
 public:
  float NextFrameDelta() override;
  RunMode Mode() const override { return RunMode::RealTime; }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point _last = Clock::now();
};

}  // namespace engine
