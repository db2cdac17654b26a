#pragma once

#include <chrono>
#include <deque>
#include <utility>
#include <vector>

#include "tools/roomd/Relay.h"

namespace roomd {

// The time by which each new connection must have said a valid hello. Every connection gets the
// same allowance, so the deadlines come due in the order the connections came.
class HelloDeadlines {
 public:
  using Clock = std::chrono::steady_clock;

  explicit HelloDeadlines(std::chrono::milliseconds allowance) : _allowance(allowance) {}

  void Add(SessionId session, Clock::time_point connectedAt) {
    _due.emplace_back(connectedAt + _allowance, session);
  }
  // The sessions whose deadline has passed, oldest first (some may have said hello or gone since).
  std::vector<SessionId> Expired(Clock::time_point now) {
    std::vector<SessionId> expired;
    while (!_due.empty() && _due.front().first <= now) {
      expired.push_back(_due.front().second);
      _due.pop_front();
    }
    return expired;
  }

 private:
  std::chrono::milliseconds _allowance;
  std::deque<std::pair<Clock::time_point, SessionId>> _due;
};

}  // namespace roomd
