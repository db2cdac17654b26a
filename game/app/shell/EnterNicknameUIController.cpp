/*
 * Runs a nickname change from the OK press to the refreshed lobby labels. OnOkButton checks that
 * the player can pay, ChangeNickName sends the name, and OnChangeNicknameReply either starts the
 * user-state reload or shows why the change failed. The flag _isChanging spans both requests, so a
 * second press cannot start another change in between. Replies and retry actions hold a handle to
 * the dialog, because they can arrive after it has been destroyed. The server functions are shared
 * by all dialogs of a world and must be set before a change is sent.
 */
#include "game/app/shell/EnterNicknameUIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/app/shell/LoadingUIController.h"
#include "game/app/shell/NetworkErrorPopupUIController.h"
#include "game/app/shell/PopupUIController.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/data/GameText.h"
#include "game/types/ResponseCode.h"

namespace {

constexpr int kRetryBudget = NetworkErrorPopupUIController::kRetryBudget;

void SetLoading(bool isOn) {
  if (LoadingUIController::_instance) LoadingUIController::_instance->SetOnOffLoadingUI(isOn);
}

// Without the dialog in the scene, neither action is run or kept.
void ShowNetworkError(Action reconnect, Action close) {
  if (!NetworkErrorPopupUIController::_instance) {
    engine::Log::Warning("No network-error dialog in this scene");
    return;
  }
  NetworkErrorPopupUIController::_instance->SetOnPopupWithLocal("Pop_Network_Title", "Pop_Network_Text",
                                                                "Button_Reconnect", "Button_Close",
                                                                std::move(reconnect), std::move(close));
}

// Lets callbacks and lobby links that were left unset be skipped.
void Run(const Action& action) {
  if (action) action();
}

constexpr int Code(ResponseCode code) {
  return static_cast<int>(code);
}

}  // namespace

EnterNicknameUIController::EnterNicknameUIController(const Parts& parts)
    : _gameTagText(parts.gameTagText),
      _inputField(parts.inputField),
      _okButton(parts.okButton),
      _closeButton(parts.closeButton),
      _costAnchor(parts.costAnchor) {}

void EnterNicknameUIController::Awake() {
  _instance = this;
  if (_okButton) _okButton->OnClick().AddListener(this, [this] { OnOkButton(); });
  if (_closeButton) _closeButton->OnClick().AddListener(this, [this] { OnCloseButton(); });
  if (_inputField) {
    _inputField->OnValueChanged().AddListener(this, [this](const std::string& text) { OnChangeText(text); });
  }
}

// Cleared only while it still points here, so a newer dialog that has registered itself in Awake
// is not lost.
void EnterNicknameUIController::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

// The argument only decides whether the price line is visible; OnOkButton looks at tickets and
// rubies itself.
void EnterNicknameUIController::SetOnUI(bool isFreeChange) {
  SetOnPanel(true);
  SetLabel(_gameTagText.Get(), "#" + *GameData::_gameTag);
  if (_inputField) SetLabel(_inputField->GetPlaceholder(), GameData::_nickName);
  if (_costAnchor) _costAnchor->SetActive(!isFreeChange);
  AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackCallback());
}

// Start calls this as well to hide the new dialog, so the removal can come when no back-button
// callback was set.
void EnterNicknameUIController::CloseUI() {
  ClosePanel();
  AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(BackCallback());
}

void EnterNicknameUIController::OnChangeText(const std::string& /*text*/) {}

void EnterNicknameUIController::OnCloseButton() {
  PlayButtonSound();
  CloseUI();
}

void EnterNicknameUIController::OnOkButton() {
  if (_isChanging) return;  // one change at a time
  PlayButtonSound();
  // One ticket is enough whatever the ruby count. Without a ticket and with a cost of 100, exactly
  // 100 rubies pass, while 99 lead to the offer to open the ruby shop.
  if (GameData::_nicknameChangeTicket > 0 || GameData::_ruby >= GameConfig::_nicknameChangeCost) {
    SetLoading(true);
    ChangeNickName(_inputField ? _inputField->GetText() : std::string());
    return;
  }
  if (PopupUIController::_instance) {
    PopupUIController::_instance->SetOnPopupWithLocal("Pop_Fail_Ruby", "Pop_Fail_Text_01", "Button_Yes",
                                                      "Button_No", _lobbyLinks.openRubyShop, nullptr);
  }
}

void EnterNicknameUIController::ChangeNickName(const std::string& nickname) {
  // Set before sending, since a reply may come during the call, as the one below does; setting it
  // afterwards would leave OK blocked for good.
  _isChanging = true;
  if (!_serverRoad.changeNickname) {
    engine::Log::Error("The nickname dialog has no server road");
    // Any nonzero code counts as a failure, which clears _isChanging again.
    OnChangeNicknameReply(-1, nickname);
    return;
  }
  // The reply may outlive the dialog, so it holds a handle; the name is copied along for a
  // possible retry.
  engine::Handle<EnterNicknameUIController> self(this);
  _serverRoad.changeNickname(nickname, [self, nickname](int resultCode) {
    if (self.IsAlive()) self->OnChangeNicknameReply(resultCode, nickname);
  });
}

// On success _isChanging stays set and the loading overlay stays up, because the reload that
// follows ends both. Every other code ends the attempt here. The retry count is refilled in each
// branch except the last, which handles the codes not named above.
void EnterNicknameUIController::OnChangeNicknameReply(int resultCode, const std::string& nickname) {
  if (resultCode == 0) {
    GameData::_networkErrorRetryCount = kRetryBudget;
    ReloadUserInfo();
    return;
  }
  _isChanging = false;
  if (resultCode == Code(ResponseCode::NeedUpdate) || resultCode == Code(ResponseCode::Maintenance)) {
    GameData::_networkErrorRetryCount = kRetryBudget;
    Run(resultCode == Code(ResponseCode::NeedUpdate) ? _serverRoad.needUpdateCallback
                                                     : _serverRoad.maintenanceCallback);
  } else if (resultCode == Code(ResponseCode::SlangNick)) {
    ShowRefusedName("Pop_Name_Text_02");
  } else if (resultCode == Code(ResponseCode::TooLongNick)) {
    ShowRefusedName("Pop_Name_Text_01");
  } else {
    SetLoading(false);
    engine::Handle<EnterNicknameUIController> self(this);
    // Reconnect sends the same name again, even if the field's text has changed since; closing
    // goes back to the first scene in the list.
    ShowNetworkError(
        [self, nickname] {
          SetLoading(true);
          if (self.IsAlive()) self->ChangeNickName(nickname);
        },
        [] {
          SetLoading(true);
          engine::World::Current().Scenes().LoadSceneAsync(GameText::_sceneName[0]);
        });
  }
}

void EnterNicknameUIController::ShowRefusedName(const char* scriptKey) {
  GameData::_networkErrorRetryCount = kRetryBudget;
  SetLoading(false);
  if (PopupUIController::_instance) {
    PopupUIController::_instance->SetOnPopupWithLocal("Pop_Name_Title", scriptKey, "Button_Ok", nullptr);
  }
}

// Sets the flag itself because the reconnect action comes here after GetUserInfoFailedCallback has
// cleared it.
void EnterNicknameUIController::ReloadUserInfo() {
  _isChanging = true;
  if (!_serverRoad.getUserInfo) {
    engine::Log::Error("The nickname dialog has no user-state reload");
    GetUserInfoFailedCallback();
    return;
  }
  _serverRoad.getUserInfo(Bound(&EnterNicknameUIController::GetUserInfoSuccessCallback),
                          Bound(&EnterNicknameUIController::GetUserInfoFailedCallback));
}

// The lobby label takes the name from GameData after the reload, not the text that was typed, so
// it shows the same state as the rest of the game.
void EnterNicknameUIController::GetUserInfoSuccessCallback() {
  _isChanging = false;
  SetLoading(false);
  GameData::_networkErrorRetryCount = kRetryBudget;
  Run(_lobbyLinks.refreshMoneyText);
  CloseUI();
  if (_lobbyLinks.setNickNameText) _lobbyLinks.setNickNameText(GameData::_nickName);
  Run(_lobbyLinks.refreshNickName);
}

// By now the server has accepted the name. Reconnect therefore repeats only the reload and does
// not send the change a second time.
void EnterNicknameUIController::GetUserInfoFailedCallback() {
  _isChanging = false;
  SetLoading(false);
  ShowNetworkError(
      [self = engine::Handle<EnterNicknameUIController>(this)] {
        SetLoading(true);
        if (self.IsAlive()) self->ReloadUserInfo();
      },
      [] {
        SetLoading(true);
        engine::World::Current().Scenes().LoadScene(GameText::_sceneName[0]);
      });
}

Action EnterNicknameUIController::Bound(void (EnterNicknameUIController::*method)()) {
  return [self = engine::Handle<EnterNicknameUIController>(this), method] {
    if (self.IsAlive()) (self.Get()->*method)();
  };
}

// SetOnUI and CloseUI each build their own copy. Lambdas cannot be compared, so the owner and the
// name are what the two copies have in common.
AndroidBackButtonManager::VoidCallback EnterNicknameUIController::BackCallback() {
  return {this, "BackButtonEvent", [this] { BackButtonEvent(); }};
}
