#pragma once

#include "tools/devserver/Router.h"

namespace devserver {

// ReceiveAchievementReward (POST /user/{user_idx}/achievement/{achievement_idx}/receive): hands out a
// completed achievement's gold, rubies and chests, once (daily ones once a day).
struct AchievementHandlers {
  static void Register(Router& router);
  static Reply ReceiveReward(RequestContext& context);
};

}  // namespace devserver
