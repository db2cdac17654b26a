#pragma once

#include "tools/devserver/Router.h"

namespace devserver {

// Reservation (GET /user/{user_idx}/reservation_reward_receive): the pre-registration reward, once per
// account, while the window after the account's creation lasts.
struct RewardHandlers {
  static void Register(Router& router);
  static Reply Reservation(RequestContext& context);
};

}  // namespace devserver
