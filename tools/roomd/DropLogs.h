#pragma once

#include <chrono>
#include <map>
#include <string_view>

#include "tools/roomd/DropLog.h"
#include "tools/roomd/Relay.h"

namespace roomd {

// The rate-limited refusal lines of every client, and of connections refused before they were
// clients (session 0).
class DropLogs {
 public:
  static constexpr SessionId kUnwelcomed = 0;

  void Write(SessionId session, std::string_view line, DropLog::Clock::time_point now);
  // Writes the counts whose window is over; every count when `final`.
  void Flush(DropLog::Clock::time_point now, bool final);
  // The client went: its count is written now.
  void Forget(SessionId session, DropLog::Clock::time_point now);

 private:
  std::map<SessionId, DropLog> _logs;  // only clients with lines in their current window
};

}  // namespace roomd
