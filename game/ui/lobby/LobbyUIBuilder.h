#pragma once

namespace engine {
class GameObject;
}
class ProfileUIController;
class ShopUIController;
class TopMenuUIController;
class TutorialUIController;

// The lobby's own screens as far as they exist, each under a canvas element:
// - "TopMenuUI": "NickNameText", "ProfileButton", "LeagueIcon", "RankingText", "LeaguePointText",
//   "GoldAmountText", "RubyAmountText", "MaintenanceButton", "PathNoteButton", "TankNameText",
//   "TankLevelText";
// - "ProfileUI": "NickNameText", "NicknameButton", "CrownPerPlayText", "EliminatePerPlayText",
//   "CloseButton";
// - "ShopUI": "CloseButton";
// - "TutorialUI": the overlay, out of sight.
class LobbyUIBuilder {
 public:
  static TopMenuUIController* BuildTopMenu(engine::GameObject* parent);
  static ProfileUIController* BuildProfile(engine::GameObject* parent);
  static ShopUIController* BuildShop(engine::GameObject* parent);
  static TutorialUIController* BuildTutorial(engine::GameObject* parent);
};
