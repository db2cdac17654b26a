#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"
#include "game/types/TankType.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class SpriteChangeController;

// The lobby's hub screen, singleton of the lobby scene. So far it shows the user's nickname, gold,
// rubies, league and selected tank, opens the maintenance notice, the patch notes and the profile,
// and offers the refreshes the shell's dialogs call after a change of the user's state. The other
// panels, badges and the match start join it with the lobby.
class TopMenuUIController : public engine::Component {
 public:
  struct Parts {
    engine::Text* nickNameText = nullptr;
    engine::Button* profileButton = nullptr;
    SpriteChangeController* leagueIconImage = nullptr;
    engine::Text* rankingText = nullptr;      // carries a TextLocalizationController
    engine::Text* leaguePointText = nullptr;  // carries a TextLocalizationController
    engine::Text* goldAmountText = nullptr;
    engine::Text* rubyAmountText = nullptr;
    engine::Button* maintenanceButton = nullptr;
    engine::Button* pathNoteButton = nullptr;
    engine::Text* tankNameText = nullptr;
    engine::Text* tankLevelText = nullptr;
  };

  static inline engine::WorldLocal<TopMenuUIController*> _instance = nullptr;

  explicit TopMenuUIController(const Parts& parts);

  // GameData's gold and rubies as plain integers.
  void RefreshMoneyText();
  void SetNickNameText(const std::string& nick);
  // League icon, rank and league points from GameData.
  void RefreshLeagueUI();
  // The tank's name and level.
  void RefreshTankUI(TankType tankType);
  // The exit question; the bottom handler of the back-key stack while the lobby is open.
  void BackButtonEvent();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void WireButtons();

  engine::Handle<engine::Text> _nickNameText;
  engine::Handle<engine::Button> _profileButton;
  engine::Handle<SpriteChangeController> _leagueIconImage;
  engine::Handle<engine::Text> _rankingText;
  engine::Handle<engine::Text> _leaguePointText;
  engine::Handle<engine::Text> _goldAmountText;
  engine::Handle<engine::Text> _rubyAmountText;
  engine::Handle<engine::Button> _maintenanceButton;
  engine::Handle<engine::Button> _pathNoteButton;
  engine::Handle<engine::Text> _tankNameText;
  engine::Handle<engine::Text> _tankLevelText;
};
