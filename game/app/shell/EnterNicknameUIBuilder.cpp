/*
 * Builds the nickname dialog's element tree in code and hands the controls that need behaviour to
 * the controller. Each control is made under the panel root and its pointer collected in a Parts
 * value, which the controller receives when it is added at the end. Texts that never change
 * afterwards, such as the title, stay out of Parts.
 */
#include "game/app/shell/EnterNicknameUIBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/shell/EnterNicknameUIController.h"
#include "game/app/shell/PanelBuilder.h"
#include "game/app/shell/TextLocalizationController.h"
#include "game/data/GameConfig.h"

EnterNicknameUIController* EnterNicknameUIBuilder::Build(engine::GameObject* parent) {
  engine::GameObject* root = PanelBuilder::CreatePanelRoot("EnterNicknameUI", parent);
  engine::Text* title = PanelBuilder::CreateText("TitleText", root, {0, 200}, {700, 60}, 36);
  title->GetGameObject().AddComponent<TextLocalizationController>("Pop_Name_Title", true);

  EnterNicknameUIController::Parts parts;
  parts.gameTagText = PanelBuilder::CreateText("GameTagText", root, {0, 120}, {500, 50});

  // The image is the field's background and also the object that carries the input component and
  // its two texts.
  auto* field = engine::UiBuilder::Create<engine::Image>("InputField", root, {0, 30}, {560, 90});
  parts.inputField = field->GetGameObject().AddComponent<engine::InputField>();
  parts.inputField->SetCharacterLimit(kCharacterLimit);
  parts.inputField->SetTextComponent(
      PanelBuilder::CreateText("Text", &field->GetGameObject(), {}, {540, 80}));
  parts.inputField->SetPlaceholder(
      PanelBuilder::CreateText("Placeholder", &field->GetGameObject(), {}, {540, 80}));

  engine::RectTransform* cost = engine::UiBuilder::CreateElement("CostAnchor", root, {0, -60}, {300, 50});
  // The price is written once, while building; opening the dialog later only shows or hides it.
  PanelBuilder::CreateText("CostText", &cost->GetGameObject(), {}, {300, 50})
      ->SetText(std::to_string(GameConfig::_nicknameChangeCost));
  // The controller switches this anchor, and CostText goes with it as its child.
  parts.costAnchor = &cost->GetGameObject();

  parts.okButton = PanelBuilder::CreateButton("OkButton", root, {-170, -180}, "Button_Ok");
  parts.closeButton = PanelBuilder::CreateButton("CloseButton", root, {170, -180}, "Button_Close");
  // Added last because the constructor copies the pointers out of Parts, so all of them must be
  // filled in by now.
  return root->AddComponent<EnterNicknameUIController>(parts);
}
