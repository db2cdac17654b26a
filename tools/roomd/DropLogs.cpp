/*
 * Gives each session its own DropLog, made at its first line and erased once its window is over,
 * so a flood from one client does not use up another's lines.
 */
#include "tools/roomd/DropLogs.h"

#include <string>

namespace roomd {

void DropLogs::Write(SessionId session, std::string_view line, DropLog::Clock::time_point now) {
  auto log = _logs.find(session);
  if (log == _logs.end()) {
    std::string who =
        session == kUnwelcomed ? "clients refused at connection" : "client " + std::to_string(session);
    log = _logs.emplace(session, DropLog(std::move(who))).first;
  }
  log->second.Write(line, now);
}

void DropLogs::Flush(DropLog::Clock::time_point now, bool final) {
  for (auto log = _logs.begin(); log != _logs.end();) {
    // Flush returns false when the window is over; erase then yields the next valid iterator.
    log = log->second.Flush(now, final) ? std::next(log) : _logs.erase(log);
  }
}

void DropLogs::Forget(SessionId session, DropLog::Clock::time_point now) {
  auto log = _logs.find(session);
  if (log == _logs.end()) return;
  log->second.Flush(now, true);
  _logs.erase(log);
}

}  // namespace roomd
