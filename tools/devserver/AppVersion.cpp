/*
 * Turns dotted version texts into lists of numbers and compares two such lists part by part.
 */
#include "tools/devserver/AppVersion.h"

#include <algorithm>

namespace devserver {

std::optional<std::vector<int>> AppVersion::Parse(std::string_view text) {
  std::vector<int> parts;
  int value = 0;
  int digits = 0;
  // Runs one step past the last character, so the final part is closed by the same branch as a
  // dot.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '.') {
      if (digits == 0) return std::nullopt;
      parts.push_back(value);
      value = 0;
      digits = 0;
      continue;
    }
    const char c = text[i];
    // Six digits per part, leading zeros included, keep value at 999999 or less, so it cannot
    // overflow an int.
    if (c < '0' || c > '9' || ++digits > 6) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (parts.size() > 8) return std::nullopt;
  return parts;
}

bool AppVersion::IsOlder(const std::vector<int>& version, const std::vector<int>& minimum) {
  const size_t count = std::max(version.size(), minimum.size());
  for (size_t i = 0; i < count; ++i) {
    const int have = i < version.size() ? version[i] : 0;
    const int need = i < minimum.size() ? minimum[i] : 0;
    if (have != need) return have < need;
  }
  return false;
}

}  // namespace devserver
