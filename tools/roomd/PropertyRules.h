#pragma once

#include <string>
#include <vector>

#include "platform/room/protocol/Value.h"

namespace roomd {

// Checks and merges custom properties. Checks return null when fine, else the reason to log.
class PropertyRules {
 public:
  // Keys and values within the server's limits; none values (removals) only when allowed.
  static const char* Check(const platform::room::protocol::Properties& properties, bool removalsAllowed);
  static const char* CheckLobbyKeys(const std::vector<std::string>& keys);
  // Applies an update (none removes the key); refuses one that would leave more than maxKeys.
  static bool Merge(platform::room::protocol::Properties& target,
                    const platform::room::protocol::Properties& update, size_t maxKeys);
};

}  // namespace roomd
