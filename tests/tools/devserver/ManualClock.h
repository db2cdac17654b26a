#pragma once

#include <atomic>
#include <cstdint>

#include "tools/devserver/Clock.h"

namespace devserver::test {

// A clock the test moves; read from the server's threads.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(int64_t now) : _now(now) {}
  int64_t Now() const override { return _now.load(); }
  void Set(int64_t now) { _now.store(now); }
  void Advance(int64_t seconds) { _now.fetch_add(seconds); }

 private:
  std::atomic<int64_t> _now;
};

}  // namespace devserver::test
