/*
 * Shows the player's name and averages from GameData in a panel that opens and closes. Start
 * connects the buttons and closes the panel, so it begins hidden. SetOnUI fills the labels anew at
 * each opening and registers the back-button action, which CloseUI removes again.
 */
#include "game/ui/lobby/ProfileUIController.h"

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/app/shell/EnterNicknameUIController.h"
#include "game/data/GameData.h"
#include "game/data/Utility.h"

ProfileUIController::ProfileUIController(const Parts& parts)
    : _nickNameText(parts.nickNameText),
      _nicknameButton(parts.nicknameButton),
      _crownPerPlayText(parts.crownPerPlayText),
      _eliminatePerPlayText(parts.eliminatePerPlayText),
      _closeButton(parts.closeButton) {}

void ProfileUIController::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void ProfileUIController::Start() {
  if (_nicknameButton) {
    _nicknameButton->OnClick().AddListener(this, [] {
      PlayButtonSound();
      if (EnterNicknameUIController::_instance) {
        // The flag passed is true only when the ticket count is exactly 1.
        EnterNicknameUIController::_instance->SetOnUI(GameData::_nicknameChangeTicket == 1);
      }
    });
  }
  if (_closeButton) {
    _closeButton->OnClick().AddListener(this, [this] {
      PlayButtonSound();
      CloseUI();
    });
  }
  CloseUI();
}

void ProfileUIController::SetOnUI() {
  SetOnPanel(true);
  // Labels are copies of GameData, so they are refreshed on each opening; a name changed while the
  // panel is open needs another RefreshNickName call.
  RefreshNickName();
  SetLabel(_crownPerPlayText.Get(), AverageText(GameData::_crownPerPlay));
  SetLabel(_eliminatePerPlayText.Get(), AverageText(GameData::_eliminatePerPlay));
  AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackCallback());
}

void ProfileUIController::CloseUI() {
  ClosePanel();
  AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(BackCallback());
}

void ProfileUIController::RefreshNickName() {
  SetLabel(_nickNameText.Get(), GameData::_nickName);
}

std::string ProfileUIController::AverageText(float average) {
  // Floating-point division gives NaN for 0 / 0 and infinity for 5 / 0, so both are caught before
  // formatting.
  if (!std::isfinite(average)) return "-";
  return Utility::GetFloat2String(average);
}

AndroidBackButtonManager::VoidCallback ProfileUIController::BackCallback() {
  // Built anew on each call but always with the same owner and name, so that the one passed on
  // closing corresponds to the one set on opening.
  return {this, "BackButtonEvent", [this] { BackButtonEvent(); }};
}
