#pragma once

#include <optional>
#include <string>

#include "platform/json/Json.h"
#include "tools/devserver/UserStore.h"

namespace devserver {

// A platform account id of a sign-in or link body.
struct PlatformId {
  static constexpr size_t kMaxLength = 256;

  PlatformKind kind = PlatformKind::Google;
  std::string id;
};

// The "google_id" or "gamecenter_id" member of a body, or neither for a guest.
struct PlatformIdRead {
  bool ok = false;                  // false: both members, a non-text, an empty or too long id
  std::optional<PlatformId> value;  // none: a guest

  static PlatformIdRead From(const platform::json::Json& body);
};

}  // namespace devserver
