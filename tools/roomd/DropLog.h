#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace roomd {

// The log lines of one client's refused messages, rate-limited so that a flood cannot fill the
// disk: the first few lines of every window are written in full, the rest only counted, and the
// count is written once when the window is over.
class DropLog {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kLinesPerWindow = 10;
  static constexpr std::chrono::seconds kWindow{5};

  // who: how the summary names the client ("client 7").
  explicit DropLog(std::string who) : _who(std::move(who)) {}

  void Write(std::string_view line, Clock::time_point now);
  // Writes the count of the lines held back once their window is over (or at once when `final`).
  // True while the window is still open.
  bool Flush(Clock::time_point now, bool final = false);

 private:
  std::string _who;
  Clock::time_point _windowStart{};
  int _written = 0;
  uint64_t _heldBack = 0;
};

}  // namespace roomd
