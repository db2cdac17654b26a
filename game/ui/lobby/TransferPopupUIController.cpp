/*
 * Shows and hides one popup panel, storing no open flag of its own: GetIsActive asks the panel,
 * and a missing panel counts as closed.
 */
#include "game/ui/lobby/TransferPopupUIController.h"

#include "engine/core/GameObject.h"

void TransferPopupUIController::Awake() {
  _instance = this;
}

void TransferPopupUIController::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

bool TransferPopupUIController::GetIsActive() const {
  return _popup && _popup->ActiveInHierarchy();
}

void TransferPopupUIController::SetOnUI() {
  if (_popup) _popup->SetActive(true);
}

void TransferPopupUIController::CloseUI() {
  if (_popup) _popup->SetActive(false);
}
