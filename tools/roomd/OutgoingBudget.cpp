/*
 * Lets bytes accrue with the time passed, up to a fixed burst, and starts with a full bucket.
 */
#include "tools/roomd/OutgoingBudget.h"

#include <algorithm>

namespace roomd {

OutgoingBudget::OutgoingBudget(size_t bytesPerSecond, size_t burstBytes)
    : _bytesPerSecond(static_cast<double>(bytesPerSecond)),
      _burst(static_cast<double>(burstBytes)),
      _tokens(_burst),
      _refilled(Clock::now()) {}

void OutgoingBudget::Refill(Clock::time_point now) {
  if (now <= _refilled) return;
  const double seconds = std::chrono::duration<double>(now - _refilled).count();
  // With 1000 bytes per second, a burst of 250 and a debt of 100, 0.2 seconds give 100 and a whole
  // second stops at 250.
  _tokens = std::min(_burst, _tokens + seconds * _bytesPerSecond);
  _refilled = now;
}

}  // namespace roomd
