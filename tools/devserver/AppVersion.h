#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace devserver {

// App version texts such as "0.9.5": whole numbers joined by dots.
struct AppVersion {
  // The numbers; nullopt for an empty text, an empty part or anything but digits and dots.
  static std::optional<std::vector<int>> Parse(std::string_view text);
  // True when `version` is older than `minimum` (missing parts count as 0).
  static bool IsOlder(const std::vector<int>& version, const std::vector<int>& minimum);
};

}  // namespace devserver
