/*
 * Closes the tutorial overlay and withdraws its shared instance on destruction.
 */
#include "game/ui/lobby/TutorialUIController.h"

#include "engine/core/GameObject.h"
#include "game/app/shell/EnterNicknameUIController.h"
#include "game/data/GameData.h"

void TutorialUIController::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void TutorialUIController::CloseUI() {
  GetTransform().SetLocalPosition({0, 7000, 0});
  GetGameObject().SetActive(false);
  // The count must be exactly 1: with 0 or 2 tickets the nickname dialog stays shut.
  if (GameData::_nicknameChangeTicket == 1 && EnterNicknameUIController::_instance) {
    EnterNicknameUIController::_instance->SetOnUI(true);
  }
}
