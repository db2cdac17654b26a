#pragma once

#include "game/app/shell/EnterNicknameUIController.h"

// The nickname dialog's way to the server: ServerManager::ChangeNickanme for the signed-in user,
// and the game-wide manager's user-state reload and its update and maintenance answers.
class NicknameServerRoad {
 public:
  NicknameServerRoad() = delete;

  static EnterNicknameUIController::ServerRoad Make();
  // Points every nickname dialog of the run at it; the game-wide manager does this when it wakes.
  static void Install() { EnterNicknameUIController::SetServerRoad(Make()); }
};
