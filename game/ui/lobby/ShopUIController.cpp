/*
 * Opens and closes the shop panel and remembers the category it was opened on. Start closes it at
 * first, and SetOnUI and CloseUI set and remove the back-button action in pairs.
 */
#include "game/ui/lobby/ShopUIController.h"

#include "engine/ui/Button.h"

ShopUIController::ShopUIController(const Parts& parts) : _closeButton(parts.closeButton) {}

void ShopUIController::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void ShopUIController::Start() {
  if (_closeButton) {
    _closeButton->OnClick().AddListener(this, [this] {
      PlayButtonSound();
      CloseUI();
    });
  }
  CloseUI();
}

void ShopUIController::SetOnUI(ShopTabType shopTabType) {
  SetOnPanel(true);
  // Only stored for GetShopTab; the value remains after closing, until the next opening replaces
  // it.
  _shopTab = shopTabType;
  AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackCallback());
}

void ShopUIController::CloseUI() {
  ClosePanel();
  AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(BackCallback());
}

AndroidBackButtonManager::VoidCallback ShopUIController::BackCallback() {
  return {this, "BackButtonEvent", [this] { BackButtonEvent(); }};
}
