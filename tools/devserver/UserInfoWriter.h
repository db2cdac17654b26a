#pragma once

#include <cstdint>

#include "platform/json/Json.h"
#include "tools/devserver/ConfigTables.h"
#include "tools/devserver/ServerRules.h"
#include "tools/devserver/UserState.h"

namespace devserver {

// The user-state records of the replies, under their reply keys and in the order the client reads
// them; times as seconds from `now`.
struct UserInfoWriter {
  // The whole GetUserInfo data (fifteen parts); `rank` is the user's place in the season board.
  static platform::json::Json Write(const UserState& user, const ConfigTables& tables,
                                    const ServerRules& rules, int64_t rank, int64_t now);
  // The "user_info" record: battle tag, nickname, ticket, rubies, gold.
  static platform::json::Json UserInfo(const UserState& user);
};

}  // namespace devserver
