#pragma once

#include <optional>

#include "platform/json/Json.h"
#include "tools/devserver/UserState.h"

namespace devserver {

// The stored form of a user: one JSON object per user in the users table. Reading is strict (every
// member required, exact kinds), so a damaged document is refused instead of half-read.
struct UserStateCodec {
  static platform::json::Json ToJson(const UserState& state);
  static std::optional<UserState> FromJson(const platform::json::Json& document);
};

}  // namespace devserver
