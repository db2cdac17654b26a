/*
 * Fills the lobby's labels from GameData's static fields and routes button clicks to other screens
 * through their shared instances. Awake publishes this instance, wires the buttons and takes over
 * the back key; Start then does the first fill through the same refresh methods that outside
 * callers use later. No game value is cached here, so a change in GameData shows only once the
 * matching refresh runs. Widgets are checked before use, so a missing one leaves its part of the
 * screen out without stopping the rest.
 */
#include "game/ui/lobby/TopMenuUIController.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/app/shell/AndroidBackButtonManager.h"
#include "game/app/shell/AudioManager.h"
#include "game/app/shell/LocalizedText.h"
#include "game/app/shell/MaintenanceUIController.h"
#include "game/app/shell/PopupUIController.h"
#include "game/app/shell/SpriteChangeController.h"
#include "game/app/shell/TextLocalizationController.h"
#include "game/app/shell/UpdateInfoUIController.h"
#include "game/app/title/VorrakManager.h"
#include "game/data/GameData.h"
#include "game/ui/lobby/ProfileUIController.h"

namespace {

void SetText(engine::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

// For labels whose wording is localized: the label's own TextLocalizationController gets the key
// and the value to put in place of "*". With key "League_Rank" and rank 12 it receives "12". A
// null label or one without that component is skipped silently.
void SetKeyWithValue(engine::Text* label, const std::string& key, const std::string& value) {
  auto* localizer = label ? label->GetComponent<TextLocalizationController>() : nullptr;
  if (localizer) localizer->SetLocalizationStringWithReplace(key, "*", value);
}

}  // namespace

TopMenuUIController::TopMenuUIController(const Parts& parts)
    : _nickNameText(parts.nickNameText),
      _profileButton(parts.profileButton),
      _leagueIconImage(parts.leagueIconImage),
      _rankingText(parts.rankingText),
      _leaguePointText(parts.leaguePointText),
      _goldAmountText(parts.goldAmountText),
      _rubyAmountText(parts.rubyAmountText),
      _maintenanceButton(parts.maintenanceButton),
      _pathNoteButton(parts.pathNoteButton),
      _tankNameText(parts.tankNameText),
      _tankLevelText(parts.tankLevelText) {}

void TopMenuUIController::Awake() {
  _instance = this;
  VorrakManager::GetSharedInstance();
  WireButtons();
  AndroidBackButtonManager* backKey = AndroidBackButtonManager::GetSharedInstance();
  // Clearing must come before setting, or it would also drop the handler registered on the next
  // line.
  backKey->ClearBackButtonEvent();
  backKey->SetBackButtonEvent({this, "BackButtonEvent", [this] { BackButtonEvent(); }});
}

void TopMenuUIController::OnDestroy() {
  // Clears the pointer only if it is still this object, so a controller that registered itself
  // later stays reachable.
  if (_instance == this) _instance = nullptr;
}

void TopMenuUIController::WireButtons() {
  if (_maintenanceButton) {
    // The listener looks up its target screen at click time, so that screen may wake after this
    // one; if it does not exist, the click does nothing. The other two buttons work the same way.
    _maintenanceButton->OnClick().AddListener(this, [] {
      if (MaintenanceUIController::_instance)
        MaintenanceUIController::_instance->SetOnUI(GameData::_maintenanceDateTime);
    });
  }
  if (_pathNoteButton) {
    _pathNoteButton->OnClick().AddListener(this, [] {
      if (UpdateInfoUIController::_instance) UpdateInfoUIController::_instance->SetOnUI();
    });
  }
  if (_profileButton) {
    _profileButton->OnClick().AddListener(this, [] {
      if (ProfileUIController::_instance) ProfileUIController::_instance->SetOnUI();
    });
  }
}

void TopMenuUIController::Start() {
  AudioManager::GetSharedInstance()->PlayBGM(0, 1.0f);
  // Reset on every start of this screen, so a value left from earlier does not carry over into the
  // lobby.
  GameData::_isCrownBattlePlaying = false;
  SetNickNameText(GameData::_nickName);
  RefreshLeagueUI();
  RefreshMoneyText();
  RefreshTankUI(GameData::GetSelectedTankType());
}

void TopMenuUIController::RefreshMoneyText() {
  SetText(_goldAmountText.Get(), std::to_string(GameData::_gold));
  SetText(_rubyAmountText.Get(), std::to_string(GameData::_ruby));
}

void TopMenuUIController::SetNickNameText(const std::string& nick) {
  SetText(_nickNameText.Get(), nick);
}

void TopMenuUIController::RefreshLeagueUI() {
  // The league's integer value goes in as the sprite number, so renumbering the enum changes which
  // icon is asked for.
  if (_leagueIconImage) _leagueIconImage->SetSprite(static_cast<int>(*GameData::_leagueType), true);
  SetKeyWithValue(_rankingText.Get(), "League_Rank", std::to_string(GameData::_rank));
  SetKeyWithValue(_leaguePointText.Get(), "League_Point", std::to_string(GameData::_leaguePoint));
}

void TopMenuUIController::RefreshTankUI(TankType tankType) {
  const int tank = static_cast<int>(tankType);
  // The level table's size sets the valid range: with 5 entries, 0 to 4 pass, while -1 and 5 are
  // logged and leave both labels as they were.
  if (tank < 0 || tank >= static_cast<int>(GameData::_tankLevel->size())) {
    engine::Log::Warning("[TopMenuUIController] no lobby tank " + std::to_string(tank));
    return;
  }
  // Text keys count from one and the level table from zero: tank 0 shows the text of "Tank_01" and
  // the level at index 0.
  SetText(_tankNameText.Get(), LocalizedText("Tank_0" + std::to_string(tank + 1)));
  SetText(_tankLevelText.Get(), std::to_string(GameData::_tankLevel[tank]));
}

void TopMenuUIController::BackButtonEvent() {
  PopupUIController* popup = PopupUIController::_instance;
  if (popup == nullptr) return;
  // Only the first answer carries an action, quitting the application; the second gets a null
  // callback.
  popup->SetOnPopupWithLocal(
      "Pop_Exit_Title", "Pop_Exit_Text", "Button_Yes", "Button_No", [] { engine::Application::Quit(); },
      nullptr);
}
