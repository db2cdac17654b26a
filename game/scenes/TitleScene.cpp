/*
 * Assembles the title scene in dependency order. Localisation and the managers come first, then
 * the main canvas with its status line and consent panel, then a second canvas for the dialogs.
 * The title controller is added last because it is given the finished status text.
 */
#include "game/scenes/TitleScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/shell/LocalizationManagerBuilder.h"
#include "game/app/shell/NetworkErrorPopupUIBuilder.h"
#include "game/app/shell/PanelBuilder.h"
#include "game/app/shell/PopupUIBuilder.h"
#include "game/app/shell/SceneDialogsBuilder.h"
#include "game/app/shell/TextLocalizationController.h"
#include "game/app/title/TermUIBuilder.h"
#include "game/app/title/TitleSceneUIController.h"
#include "game/app/title/VorrakManager.h"
#include "game/match/PhotonMatchingManager.h"

void TitleScene::Register(engine::World& world) {
  // Only the function is handed over here; the scene's objects are made when Build is called.
  world.Scenes().Register(kName, &TitleScene::Build);
}

void TitleScene::Build() {
  LocalizationManagerBuilder::Build();
  // Made before the scene's labels, so the text table is loaded before they localise themselves.
  VorrakManager::GetSharedInstance();
  engine::GameObject::Create("PhotonMatchingManager")->AddComponent<PhotonMatchingManager>();

  engine::GameObject* canvas = &engine::UiBuilder::CreateCanvas("TitleCanvas")->GetGameObject();
  // The status line starts on the first step's text; the consent panel covers it until then.
  engine::Text* status = PanelBuilder::CreateText("NetworkStateText", canvas, {0, -300}, {800, 50});
  status->GetGameObject().AddComponent<TextLocalizationController>("Loading_01", true);
  TermUIBuilder::Build(canvas);

  // The dialogs get their own canvas with the sorting order that SceneDialogsBuilder defines,
  // which keeps their layer independent of the title canvas. They are built one by one because
  // this scene has no loading overlay.
  engine::GameObject* dialogs =
      &engine::UiBuilder::CreateCanvas("DialogCanvas", SceneDialogsBuilder::kSortingOrder)->GetGameObject();
  NetworkErrorPopupUIBuilder::Build(dialogs);
  PopupUIBuilder::Build(dialogs);

  // The controller receives the status text through its constructor, so the text must already
  // exist.
  engine::GameObject::Create("TitleSceneUIController")->AddComponent<TitleSceneUIController>(status);
}
