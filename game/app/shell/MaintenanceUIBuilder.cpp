/*
 * Assembles the notice from the shared panel pieces and gives the controller just the body text
 * and the button. The title's own component localises it, so the controller has no need of it.
 */
#include "game/app/shell/MaintenanceUIBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/app/shell/MaintenanceUIController.h"
#include "game/app/shell/PanelBuilder.h"
#include "game/app/shell/TextLocalizationController.h"

MaintenanceUIController* MaintenanceUIBuilder::Build(engine::GameObject* parent) {
  engine::GameObject* root = PanelBuilder::CreatePanelRoot("MaintenanceUI", parent);
  engine::Text* title = PanelBuilder::CreateText("TitleText", root, {0, 170}, {700, 60}, 36);
  title->GetGameObject().AddComponent<TextLocalizationController>("Pop_Maintenance_Title", true);
  MaintenanceUIController::Parts parts;
  parts.scriptText = PanelBuilder::CreateText("ScriptText", root, {0, 30}, {700, 200});
  // SetOnUI looks this component up on the text to swap the remaining time in.
  parts.scriptText->GetGameObject().AddComponent<TextLocalizationController>("Pop_Inform_Text", false);
  parts.okButton = PanelBuilder::CreateButton("OkButton", root, {0, -160}, "Button_Ok");
  return root->AddComponent<MaintenanceUIController>(parts);
}
