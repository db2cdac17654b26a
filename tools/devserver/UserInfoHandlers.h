#pragma once

#include "tools/devserver/Router.h"

namespace devserver {

// Reading state: GetUserInfo (GET /user/{user_idx}, where the day's attendance is counted), GetConfig
// (GET /config/{user_idx}) and HealthCheck (GET /user/{user_idx}/health_check).
struct UserInfoHandlers {
  static void Register(Router& router);

  static Reply GetUserInfo(RequestContext& context);
  static Reply GetConfig(RequestContext& context);
  static Reply HealthCheck(RequestContext& context);
};

}  // namespace devserver
