/*
 * Shows the popups that end a road when the server answers with a stop code, and decides what
 * their buttons do. Both entry points first ask for the scene's popup controller and differ when
 * there is none: the update notice is dropped after the logged error, while maintenance loads the
 * title scene straight away.
 */
#include "game/app/title/StopCodePopups.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/app/shell/LocalizedText.h"
#include "game/app/shell/PopupUIController.h"
#include "game/data/GameText.h"
#include "game/net/NetSettings.h"
#include "platform/services/Services.h"

namespace {

PopupUIController* Popup() {
  PopupUIController* popup = PopupUIController::_instance;
  if (popup == nullptr) engine::Log::Error("[VorrakManager] no message popup in this scene");
  return popup;
}

void LoadTitleScene() {
  engine::World::Current().Scenes().LoadScene(GameText::_sceneName[0]);
}

}  // namespace

void StopCodePopups::NeedUpdate() {
  PopupUIController* popup = Popup();
  if (popup == nullptr) return;
  popup->SetOnPopupWithLocal("Pop_Update_Title", "Pop_Update_Text", "Button_Update", [] {
    // The settings are read when the button is pressed, not when the popup opens; without them the
    // press opens nothing.
    const auto* settings = NetSettings::Get();
    if (settings == nullptr) return;
    // Every platform other than iPhone gets the Google Play address.
    const bool iPhone = engine::Application::Platform() == engine::Application::kPlatformIPhone;
    platform::services::Services::Current().Urls().OpenURL(iPhone ? settings->AppStoreUrl()
                                                                  : settings->GooglePlayUrl());
  });
}

void StopCodePopups::Maintenance() {
  PopupUIController* popup = Popup();
  if (popup == nullptr) {
    LoadTitleScene();
    return;
  }
  popup->SetOnPopupUI(LocalizedText("Pop_Maintenance_Title"), LocalizedText("Pop_Maintenance_Text"),
                      LocalizedText("Button_Yes"), [] { LoadTitleScene(); });
  // There is no way on but the title scene, so the back key leads there too.
  popup->SetBackKeyMode(PopupUIController::BackKeyMode::Ok);
}
