#pragma once

#include "tools/devserver/Router.h"

namespace devserver {

// Sign-in and account operations: Authorize (POST /auth), AddAuthorizePlatform (POST
// /user/{user_idx}/add_auth), ChooseAuth (POST /user/{user_idx}/choose_auth), ChangeNickname
// (POST /user/{user_idx}/change_nickname) and StepTutorial (POST /user/{user_idx}/tutorial).
struct AccountHandlers {
  static void Register(Router& router);

  static Reply Authorize(RequestContext& context);
  static Reply AddAuthorizePlatform(RequestContext& context);
  static Reply ChooseAuth(RequestContext& context);
  static Reply ChangeNickname(RequestContext& context);
  static Reply StepTutorial(RequestContext& context);
};

}  // namespace devserver
