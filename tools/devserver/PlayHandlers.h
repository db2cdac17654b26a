#pragma once

#include "tools/devserver/Router.h"

namespace devserver {

// A match: BeginPlay (POST /user/{user_idx}/play/begin) checks the tank and skin and remembers the
// begun match; EndPlay (POST /user/{user_idx}/play/end) applies the report of that match once. A
// report repeated after its match was applied (a retry after a lost reply) gets the same answer again.
struct PlayHandlers {
  static void Register(Router& router);

  static Reply BeginPlay(RequestContext& context);
  static Reply EndPlay(RequestContext& context);
};

}  // namespace devserver
