/*
 * Tests property updates and lobby keys against the server's limits and applies updates to a
 * stored set. Merge checks only the resulting number of keys, so callers run Check on the update
 * first.
 */
#include "tools/roomd/PropertyRules.h"

#include <set>

#include "tools/roomd/ServerLimits.h"

namespace roomd {

using platform::room::protocol::Properties;
using platform::room::protocol::Value;

const char* PropertyRules::Check(const Properties& properties, bool removalsAllowed) {
  if (properties.size() > ServerLimits::kMaxRoomProperties) return "too many properties";
  for (const auto& [key, value] : properties) {
    if (key.size() > ServerLimits::kMaxPropertyKeyBytes) return "property key too long";
    if (value.IsNone() && !removalsAllowed) return "property without a value";
    // Null for a value that is not text, so the length limit applies to text alone.
    const std::string* text = value.Get<std::string>();
    if (text != nullptr && text->size() > ServerLimits::kMaxPropertyTextBytes) {
      return "property text too long";
    }
  }
  return nullptr;
}

const char* PropertyRules::CheckLobbyKeys(const std::vector<std::string>& keys) {
  if (keys.size() > ServerLimits::kMaxLobbyProperties) return "too many lobby properties";
  std::set<std::string> seen;
  for (const std::string& key : keys) {
    if (key.empty() || key.size() > ServerLimits::kMaxPropertyKeyBytes) return "bad lobby property key";
    if (!seen.insert(key).second) return "lobby property listed twice";
  }
  return nullptr;
}

bool PropertyRules::Merge(Properties& target, const Properties& update, size_t maxKeys) {
  // Works on a copy so that a refused update leaves the target as it was.
  Properties merged = target;
  for (const auto& [key, value] : update) {
    if (value.IsNone()) {
      merged.erase(key);
    } else {
      merged.insert_or_assign(key, value);
    }
  }
  // Counted after the whole update: with a limit of 10 and 10 keys stored, removing one and adding
  // another passes in either order.
  if (merged.size() > maxKeys) return false;
  target = std::move(merged);
  return true;
}

}  // namespace roomd
