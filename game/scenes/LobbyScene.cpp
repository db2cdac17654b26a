/*
 * Assembles the lobby scene from separate UI builders. The scene manager is given Build as a
 * function, and Build makes one canvas, hangs the lobby screens and notice dialogs on it, and adds
 * the shared dialogs last. The nickname dialog reaches the lobby screens through callbacks, so it
 * needs no direct reference to them.
 */
#include "game/scenes/LobbyScene.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/shell/EnterNicknameUIBuilder.h"
#include "game/app/shell/EnterNicknameUIController.h"
#include "game/app/shell/MaintenanceUIBuilder.h"
#include "game/app/shell/SceneDialogsBuilder.h"
#include "game/app/shell/UpdateInfoUIBuilder.h"
#include "game/ui/lobby/LobbyUIBuilder.h"
#include "game/ui/lobby/ProfileUIController.h"
#include "game/ui/lobby/ShopUIController.h"
#include "game/ui/lobby/TopMenuUIController.h"

namespace {

// The nickname dialog refreshes and opens the lobby's own screens.
void LinkNicknameDialog(EnterNicknameUIController* dialog) {
  // Each callback looks up its controller's _instance when it is called and captures nothing. The
  // dialog can therefore outlive a screen or be used before one exists: the call then does
  // nothing.
  dialog->SetLobbyLinks({
      .refreshMoneyText =
          [] {
            if (TopMenuUIController::_instance) TopMenuUIController::_instance->RefreshMoneyText();
          },
      .setNickNameText =
          [](const std::string& nick) {
            if (TopMenuUIController::_instance) TopMenuUIController::_instance->SetNickNameText(nick);
          },
      .refreshNickName =
          [] {
            if (ProfileUIController::_instance) ProfileUIController::_instance->RefreshNickName();
          },
      .openRubyShop =
          [] {
            if (ShopUIController::_instance)
              ShopUIController::_instance->SetOnUI(ShopUIController::ShopTabType::Ruby);
          },
  });
}

}  // namespace

void LobbyScene::Register(engine::World& world) {
  // Passes the address of Build without calling it, so registering creates no objects.
  world.Scenes().Register(kName, &LobbyScene::Build);
}

void LobbyScene::Build() {
  engine::GameObject* canvas = &engine::UiBuilder::CreateCanvas("LobbyCanvas")->GetGameObject();
  LobbyUIBuilder::BuildTopMenu(canvas);
  LobbyUIBuilder::BuildProfile(canvas);
  LobbyUIBuilder::BuildShop(canvas);
  MaintenanceUIBuilder::Build(canvas);
  UpdateInfoUIBuilder::Build(canvas);
  // The links can only be set once the builder has returned the dialog's controller.
  LinkNicknameDialog(EnterNicknameUIBuilder::Build(canvas));
  LobbyUIBuilder::BuildTutorial(canvas);
  // Takes no canvas, unlike the builders above, so these dialogs are not handed the lobby's
  // canvas.
  SceneDialogsBuilder::Build();
}
