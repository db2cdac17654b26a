/*
 * Builds the lobby screens in code, each under a root element of its own. A build method creates
 * the widgets, collects their pointers in the controller's Parts and adds the controller last, so
 * that its constructor receives a complete set. The profile and shop use the common panel root,
 * while the top menu and the tutorial get a plain element of full screen size. Each method returns
 * the controller for the caller to use.
 */
#include "game/ui/lobby/LobbyUIBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/shell/PanelBuilder.h"
#include "game/app/shell/SpriteChangeController.h"
#include "game/app/shell/TextLocalizationController.h"
#include "game/ui/lobby/ProfileUIController.h"
#include "game/ui/lobby/ShopUIController.h"
#include "game/ui/lobby/TopMenuUIController.h"
#include "game/ui/lobby/TutorialUIController.h"

namespace {

// Sets how many icon sprites are made, numbered from 0 to 5.
constexpr int kLeagueCount = 6;

// A label whose text code sets by key with a value.
engine::Text* CreateKeyedText(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                              const std::string& key) {
  engine::Text* text = PanelBuilder::CreateText(name, parent, position, {260, 40});
  // The localization component sits on the same object as the text, so the key travels with the
  // label.
  text->GetGameObject().AddComponent<TextLocalizationController>(key, true);
  return text;
}

SpriteChangeController* CreateLeagueIcon(engine::GameObject* parent) {
  auto* image = engine::UiBuilder::Create<engine::Image>("LeagueIcon", parent, {-560, 300}, {64, 64});
  // The icon is only a picture, so it should not catch pointer input meant for something else.
  image->SetRaycastTarget(false);
  std::vector<engine::SpritePtr> sprites;
  // Sprites are added in league order, so the position in the list equals the number in the name:
  // index 2 is "LeagueIcon_2".
  for (int league = 0; league < kLeagueCount; ++league) {
    sprites.push_back(engine::Sprite::Create("LeagueIcon_" + std::to_string(league), 64, 64));
  }
  return image->GetGameObject().AddComponent<SpriteChangeController>(std::move(sprites));
}

}  // namespace

TopMenuUIController* LobbyUIBuilder::BuildTopMenu(engine::GameObject* parent) {
  engine::GameObject* root =
      &engine::UiBuilder::CreateElement("TopMenuUI", parent, {}, PanelBuilder::kScreenSize)->GetGameObject();
  TopMenuUIController::Parts parts;
  parts.nickNameText = PanelBuilder::CreateText("NickNameText", root, {-380, 320}, {300, 40});
  parts.profileButton = PanelBuilder::CreateButton("ProfileButton", root, {-380, 250});
  // This part is the sprite switcher and not the image, so the controller can change the icon by
  // choosing a sprite.
  parts.leagueIconImage = CreateLeagueIcon(root);
  parts.rankingText = CreateKeyedText("RankingText", root, {-380, 190}, "League_Rank");
  // The rows are 40 apart and 40 high, so this label sits directly under the ranking without
  // overlapping it.
  parts.leaguePointText = CreateKeyedText("LeaguePointText", root, {-380, 150}, "League_Point");
  parts.goldAmountText = PanelBuilder::CreateText("GoldAmountText", root, {300, 320}, {200, 40});
  // 220 to the right of the gold amount; with both 200 wide, a gap of 20 remains.
  parts.rubyAmountText = PanelBuilder::CreateText("RubyAmountText", root, {520, 320}, {200, 40});
  parts.maintenanceButton = PanelBuilder::CreateButton("MaintenanceButton", root, {-480, 40});
  parts.pathNoteButton = PanelBuilder::CreateButton("PathNoteButton", root, {480, 40});
  parts.tankNameText = PanelBuilder::CreateText("TankNameText", root, {0, -200}, {300, 40});
  parts.tankLevelText = PanelBuilder::CreateText("TankLevelText", root, {0, -250}, {300, 40});
  return root->AddComponent<TopMenuUIController>(parts);
}

ProfileUIController* LobbyUIBuilder::BuildProfile(engine::GameObject* parent) {
  engine::GameObject* root = PanelBuilder::CreatePanelRoot("ProfileUI", parent);
  ProfileUIController::Parts parts;
  // The name also occurs in the top menu, but under another root, so a search by name has to start
  // from the right screen.
  parts.nickNameText = PanelBuilder::CreateText("NickNameText", root, {0, 200}, {500, 50}, 32);
  parts.nicknameButton = PanelBuilder::CreateButton("NicknameButton", root, {360, 200});
  parts.crownPerPlayText = PanelBuilder::CreateText("CrownPerPlayText", root, {-200, 40}, {300, 40});
  // Mirrors the crown average around the centre: 400 apart and 300 wide each, which leaves 100
  // between them.
  parts.eliminatePerPlayText = PanelBuilder::CreateText("EliminatePerPlayText", root, {200, 40}, {300, 40});
  parts.closeButton = PanelBuilder::CreateButton("CloseButton", root, {0, -250}, "Button_Close");
  return root->AddComponent<ProfileUIController>(parts);
}

ShopUIController* LobbyUIBuilder::BuildShop(engine::GameObject* parent) {
  engine::GameObject* root = PanelBuilder::CreatePanelRoot("ShopUI", parent);
  ShopUIController::Parts parts;
  // The close button is the only widget the shop controller needs, and it has the same place and
  // label key as in the profile.
  parts.closeButton = PanelBuilder::CreateButton("CloseButton", root, {0, -250}, "Button_Close");
  return root->AddComponent<ShopUIController>(parts);
}

TutorialUIController* LobbyUIBuilder::BuildTutorial(engine::GameObject* parent) {
  engine::GameObject* root =
      &engine::UiBuilder::CreateElement("TutorialUI", parent, {}, PanelBuilder::kScreenSize)->GetGameObject();
  // The tutorial controller takes no parts, so it can be added straight to the empty root.
  auto* tutorial = root->AddComponent<TutorialUIController>();
  // Out of sight until a lesson starts; it stays active so that the lobby reaches it from the start.
  root->GetTransform().SetLocalPosition({0, 7000, 0});
  return tutorial;
}
