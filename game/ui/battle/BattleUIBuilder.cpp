/*
 * Builds the battle screen in code: a canvas with the label anchor, the HUD and the touch
 * controls. BuildCanvas calls the other two builders, which can also be used alone with a parent
 * of the caller's choice. Each returns the controller it has put on its element.
 */
#include "game/ui/battle/BattleUIBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/battle/GameHudController.h"
#include "game/ui/battle/InGameUIController.h"
#include "game/ui/battle/JoypadUIController.h"

using engine::UiBuilder;

InGameUIController* BattleUIBuilder::BuildCanvas() {
  engine::Canvas* canvas = UiBuilder::CreateCanvas("InGameUI");
  engine::GameObject& root = canvas->GetGameObject();
  engine::GameObject* anchor = &UiBuilder::CreateElement("HudAnchor", &root)->GetGameObject();
  // The controller takes the anchor in its constructor, so the anchor has to be created first.
  auto* controller = root.AddComponent<InGameUIController>(anchor);
  BuildHud(&root);
  BuildJoypad(&root);
  return controller;
}

GameHudController* BattleUIBuilder::BuildHud(engine::GameObject* parent) {
  engine::GameObject* hud = &UiBuilder::CreateElement("GameHud", parent)->GetGameObject();
  GameHudController::Parts parts;
  parts.centerAlertText = UiBuilder::Create<engine::Text>("CenterAlertText", hud);
  parts.gameOverPanel = &UiBuilder::CreateElement("GameOverPanel", hud)->GetGameObject();
  // Hidden at the start, like the kill banner below; the feed rows stay active.
  parts.gameOverPanel->SetActive(false);
  parts.killChainPanel = &UiBuilder::CreateElement("KillChainPanel", hud)->GetGameObject();
  parts.killChainNameText = UiBuilder::Create<engine::Text>("NameText", parts.killChainPanel);
  parts.killChainText = UiBuilder::Create<engine::Text>("KillText", parts.killChainPanel);
  parts.killChainPanel->SetActive(false);
  // The row count comes from the controller, which keeps the loop within its array of rows.
  for (int i = 0; i < GameHudController::kKillFeedRows; ++i) {
    engine::GameObject* row =
        &UiBuilder::CreateElement("KillFeedRow" + std::to_string(i), hud)->GetGameObject();
    UiBuilder::Create<engine::Text>("LeftNameText", row);
    UiBuilder::Create<engine::Text>("RightNameText", row);
    // Only the row is stored; its two texts have to be found below it by name.
    parts.killFeedRows[i] = row;
  }
  // Added last, because the constructor receives the filled parts.
  return hud->AddComponent<GameHudController>(parts);
}

JoypadUIController* BattleUIBuilder::BuildJoypad(engine::GameObject* parent) {
  return UiBuilder::CreateElement("Joypad", parent)->GetGameObject().AddComponent<JoypadUIController>();
}
