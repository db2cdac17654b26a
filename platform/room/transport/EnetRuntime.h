#pragma once

namespace platform::room {

// ENet's process-wide set-up, done once by whoever needs it first and undone at exit.
class EnetRuntime {
 public:
  // False (with a log line) when ENet cannot start.
  static bool Initialize();
};

}  // namespace platform::room
