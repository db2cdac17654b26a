#pragma once

#include "tools/devserver/Router.h"

namespace devserver {

// DoubleBonus (POST /user/{user_idx}/double_bonus, body "type": 0 experience, 1 gold rush): starts, or
// lengthens, the bonus by the rule's seconds; a limited number per day. Ad rewards are the client's
// word: this server cannot verify that an ad was watched.
struct AdsHandlers {
  static void Register(Router& router);
  static Reply DoubleBonus(RequestContext& context);
};

}  // namespace devserver
