/*
 * Builds the elements that the dialogs have in common. CreatePanelRoot supplies the background and
 * the clips that PanelController plays by name, and CreateButton reuses CreateText for its label.
 * Callers place the parts and add their own controller.
 */
#include "game/app/shell/PanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/shell/TextLocalizationController.h"

engine::GameObject* PanelBuilder::CreatePanelRoot(std::string name, engine::GameObject* parent) {
  auto* background = engine::UiBuilder::Create<engine::Image>(std::move(name), parent, {}, kScreenSize);
  // Black at 60 percent opacity, so the scene stays faintly visible behind the panel.
  background->SetColor({0, 0, 0, 0.6f});
  engine::GameObject& root = background->GetGameObject();
  auto* animation = root.AddComponent<engine::Animation>();
  // The controller starts the clips itself when it opens or closes the panel.
  animation->SetPlayAutomatically(false);
  animation->AddClip("Popup_Appear", kClipLength);
  animation->AddClip("Popup_Disappear", kClipLength);
  return &root;
}

engine::Text* PanelBuilder::CreateText(std::string name, engine::GameObject* parent, engine::Vector2 position,
                                       engine::Vector2 size, int fontSize) {
  auto* text = engine::UiBuilder::Create<engine::Text>(std::move(name), parent, position, size);
  text->SetFontSize(fontSize);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  // Text takes no touches; a label covers its whole button and would otherwise catch the taps
  // meant for it.
  text->SetRaycastTarget(false);
  return text;
}

engine::Button* PanelBuilder::CreateButton(std::string name, engine::GameObject* parent,
                                           engine::Vector2 position, const std::string& labelKey) {
  auto* image = engine::UiBuilder::Create<engine::Image>(std::move(name), parent, position, kButtonSize);
  auto* button = image->GetGameObject().AddComponent<engine::Button>();
  engine::Text* label = CreateText("Text", &image->GetGameObject(), {}, kButtonSize);
  // With an empty key the label stays blank until the caller writes it.
  if (!labelKey.empty()) label->GetGameObject().AddComponent<TextLocalizationController>(labelKey, true);
  return button;
}
