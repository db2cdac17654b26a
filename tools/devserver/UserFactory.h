#pragma once

#include <cstdint>

#include "tools/devserver/ServerContext.h"
#include "tools/devserver/UserState.h"

namespace devserver {

// A new account: the starting wallet, tanks and their default skins, a random four-digit battle tag
// and a nickname made from it, at tutorial step 0. With --tutorial-done the account starts past the
// tutorial and owns every tank and skin, since bots pick any of them for a match.
struct UserFactory {
  static UserState Make(ServerContext& server, int64_t now);
};

}  // namespace devserver
