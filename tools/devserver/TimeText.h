#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

// Date texts of the configuration files and of the reply's "Time" members.
struct TimeText {
  static constexpr int64_t kSecondsPerDay = 86400;

  // "YYYY-MM-DDTHH:MM:SSZ" (UTC) to seconds since the epoch; nullopt for any other form or a date
  // that does not exist.
  static std::optional<int64_t> ParseUtc(std::string_view text);
  // The device's local date and time as "YYYY-MM-DDTHH:MM:SS" (ISO 8601 without a zone, which an
  // invariant date parse reads as local time).
  static std::string Local(int64_t epochSeconds);
  // Days since the epoch (UTC); daily counters reset when it changes.
  static int64_t Day(int64_t epochSeconds);
};

}  // namespace devserver
