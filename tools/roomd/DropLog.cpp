/*
 * Limits one client's log lines per window: of 13 lines in one window, 10 are written and 3
 * counted.
 */
#include "tools/roomd/DropLog.h"

#include "engine/core/Log.h"

namespace roomd {

void DropLog::Write(std::string_view line, Clock::time_point now) {
  Flush(now);
  // A window opens with its first line, so quiet time before it does not shorten it.
  if (_written == 0 && _heldBack == 0) _windowStart = now;
  if (_written < kLinesPerWindow) {
    ++_written;
    engine::Log::Warning("roomd", line);
  } else {
    ++_heldBack;
  }
}

bool DropLog::Flush(Clock::time_point now, bool final) {
  if (!final && now - _windowStart < kWindow) return true;
  if (_heldBack > 0) {
    engine::Log::Warning("roomd",
                         _who + ": " + std::to_string(_heldBack) + " more dropped messages not logged");
  }
  _written = 0;
  _heldBack = 0;
  return false;
}

}  // namespace roomd
