#pragma once

#include <chrono>
#include <cstddef>

namespace roomd {

// The bytes a room may send its members per second, as a bucket that refills with time. Calls and
// notices always go and are paid from it (it may run into debt); stream values wait while it is
// empty, so an overloaded room degrades its streams (the newest value of each wins) rather than its
// calls.
class OutgoingBudget {
 public:
  using Clock = std::chrono::steady_clock;

  OutgoingBudget(size_t bytesPerSecond, size_t burstBytes);

  void Refill(Clock::time_point now);
  bool HasRoom() const { return _tokens > 0; }
  void Spend(size_t bytes) { _tokens -= static_cast<double>(bytes); }

 private:
  double _bytesPerSecond;
  double _burst;
  double _tokens;
  Clock::time_point _refilled;
};

}  // namespace roomd
