/*
 * Lays out the dialog's texts, its two buttons and an empty element marking where a lone button
 * goes. The buttons get no text key, because the controller writes their labels at each showing.
 */
#include "game/app/shell/NetworkErrorPopupUIBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/shell/NetworkErrorPopupUIController.h"
#include "game/app/shell/PanelBuilder.h"

NetworkErrorPopupUIController* NetworkErrorPopupUIBuilder::Build(engine::GameObject* parent) {
  engine::GameObject* root = PanelBuilder::CreatePanelRoot("NetworkErrorPopupUI", parent);
  NetworkErrorPopupUIController::Parts parts;
  parts.titleText = PanelBuilder::CreateText("TitleText", root, {0, 170}, {700, 60}, 36);
  parts.scriptText = PanelBuilder::CreateText("ScriptText", root, {0, 30}, {700, 200});
  parts.retryButton = PanelBuilder::CreateButton("RetryButton", root, {-170, -160});
  parts.cancelButton = PanelBuilder::CreateButton("CancelButton", root, {170, -160});
  // Halfway between the buttons at x -170 and 170, on their height, so a lone button sits centred.
  parts.singleButtonAnchor =
      engine::UiBuilder::CreateElement("SingleButtonAnchor", root, {0, -160}, PanelBuilder::kButtonSize);
  return root->AddComponent<NetworkErrorPopupUIController>(parts);
}
