#pragma once

#include "tools/devserver/Router.h"

namespace devserver {

// Chests: GetBooty (POST /user/{user_idx}/booty/{booty_idx}) opens one chest of a kind and offers its
// extra reward; BootyAds (POST /user/{user_idx}/booty_ads) grants the extra reward of the last opened
// chest, once.
struct BootyHandlers {
  static void Register(Router& router);

  static Reply GetBooty(RequestContext& context);
  static Reply BootyAds(RequestContext& context);
};

}  // namespace devserver
