#pragma once

#include <string_view>

namespace devserver {

// The server's log lines ("devserver" tag). Requests run on several threads at once and the
// engine's log takes one line at a time, so every line written while serving goes through here.
struct ServerLog {
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
};

}  // namespace devserver
