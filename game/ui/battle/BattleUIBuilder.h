#pragma once

namespace engine {
class GameObject;
}
class GameHudController;
class InGameUIController;
class JoypadUIController;

// The battle canvas of a match scene, as far as it exists: the canvas "InGameUI" with its HUD
// anchor "HudAnchor" (the overhead labels), the HUD "GameHud" (centre alert "CenterAlertText",
// "GameOverPanel", kill banner "KillChainPanel" with "NameText" and "KillText", kill feed rows
// "KillFeedRow0".."KillFeedRow7" with "LeftNameText" and "RightNameText") and the touch controls
// "Joypad".
class BattleUIBuilder {
 public:
  static InGameUIController* BuildCanvas();
  static GameHudController* BuildHud(engine::GameObject* parent);
  static JoypadUIController* BuildJoypad(engine::GameObject* parent);
};
