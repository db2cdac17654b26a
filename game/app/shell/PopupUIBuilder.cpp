/*
 * Creates the popup's elements under one panel root, collects their pointers in a Parts value and
 * adds the controller last, because its constructor takes the finished Parts.
 */
#include "game/app/shell/PopupUIBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/shell/PanelBuilder.h"
#include "game/app/shell/PopupUIController.h"

PopupUIController* PopupUIBuilder::Build(engine::GameObject* parent) {
  engine::GameObject* root = PanelBuilder::CreatePanelRoot("PopupUI", parent);
  PopupUIController::Parts parts;
  parts.titleText = PanelBuilder::CreateText("TitleText", root, {0, 170}, {700, 60}, 36);
  parts.scriptText = PanelBuilder::CreateText("ScriptText", root, {0, 30}, {700, 200});
  parts.okButton = PanelBuilder::CreateButton("OkButton", root, {-170, -160});
  parts.cancelButton = PanelBuilder::CreateButton("CancelButton", root, {170, -160});
  parts.closeButton = PanelBuilder::CreateButton("CloseButton", root, {330, 180});
  // Level with the OK and cancel buttons and halfway between them (x 0 between -170 and 170), so a
  // lone OK button placed here is centred.
  parts.singleButtonAnchor =
      engine::UiBuilder::CreateElement("SingleButtonAnchor", root, {0, -160}, PanelBuilder::kButtonSize);
  return root->AddComponent<PopupUIController>(parts);
}
