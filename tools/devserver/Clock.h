#pragma once

#include <cstdint>

namespace devserver {

// Wall time in whole seconds since 1970-01-01 UTC. Rules read the time only through this, so tests
// can move it (daily resets, bonus expiry, season change).
class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t Now() const = 0;
};

class SystemClock final : public Clock {
 public:
  int64_t Now() const override;
};

}  // namespace devserver
