#pragma once

#include "game/app/shell/EnterNicknameUIController.h"

// The nickname dialog's way to the server: ServerManager::ChangeNickanme for the signed-in user, the
// user-state reload it is given (the game-wide manager's), and the update and maintenance popups.
class NicknameServerRoad {
 public:
  using UserInfoReload = decltype(EnterNicknameUIController::ServerRoad::getUserInfo);

  NicknameServerRoad() = delete;

  static EnterNicknameUIController::ServerRoad Make(UserInfoReload reload);
  // Points every nickname dialog of the run at it; the game-wide manager does this when it wakes.
  static void Install(UserInfoReload reload) {
    EnterNicknameUIController::SetServerRoad(Make(std::move(reload)));
  }
};
