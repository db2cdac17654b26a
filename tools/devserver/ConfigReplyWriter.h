#pragma once

#include <cstdint>

#include "platform/json/Json.h"
#include "tools/devserver/ConfigTables.h"

namespace devserver {

// The data of the GetConfig reply: the fifteen tables under their reply keys, in the order the client
// reads them, integer members as integer literals and float members as float literals. Times become
// seconds from `now` (season, rotation, tank sales, maintenance) or local date texts in {"Time": ...}
// objects (ruby sales, patch notes).
struct ConfigReplyWriter {
  static platform::json::Json Write(const ConfigTables& tables, int64_t now);
};

}  // namespace devserver
