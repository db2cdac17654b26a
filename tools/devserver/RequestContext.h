#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/json/Json.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/UserState.h"
#include "tools/devserver/UserStore.h"

namespace devserver {

// One request as an operation sees it: the decrypted body, the path's numbers, the signed-in user's
// state (loaded before and saved after a successful operation) and the cookie to hand out.
struct RequestContext {
  ServerContext& server;
  UserStore& store;  // this request's own connection
  int64_t now = 0;
  const platform::json::Json& body;  // the request object; an empty object when none was sent
  std::map<std::string, int64_t> params;
  int64_t userIdx = -1;
  UserState* user = nullptr;  // set for every operation but Authorize
  std::string setCookie;      // Set-Cookie value of the reply, when not empty

  // A path number; 0 when the route has no such segment (routes name exactly what they read).
  int64_t Param(const std::string& name) const {
    const auto found = params.find(name);
    return found == params.end() ? 0 : found->second;
  }
};

}  // namespace devserver
