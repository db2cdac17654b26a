#pragma once

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"
#include "game/app/shell/Action.h"
#include "game/app/shell/AndroidBackButtonManager.h"
#include "game/app/shell/PanelController.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
}  // namespace engine

// The lobby's nickname dialog: a change is free with a nickname ticket and costs 100 rubies
// otherwise; the server decides. It sends the change, reloads the user state and refreshes the
// lobby's nickname labels, and stays open (with the typed text) when the name is refused.
class EnterNicknameUIController : public PanelController {
 public:
  // How the dialog reaches the server and the game-wide manager; the app points it at
  // ServerManager::ChangeNickanme (with GameData::_userIndex) and VorrakManager.
  struct ServerRoad {
    // Sends the change and reports the reply's result code exactly once.
    std::function<void(const std::string& nickname, std::function<void(int resultCode)> onReply)>
        changeNickname;
    std::function<void(Action onComplete, Action onFailed)> getUserInfo;  // the user-state reload
    Action needUpdateCallback;
    Action maintenanceCallback;
  };

  // The lobby screens the dialog refreshes or opens (set by the lobby scene); empty ones are skipped.
  struct LobbyLinks {
    Action refreshMoneyText;                                  // the main screen's gold and ruby labels
    std::function<void(const std::string&)> setNickNameText;  // the main screen's nickname label
    Action refreshNickName;                                   // the profile panel's nickname label
    Action openRubyShop;                                      // the shop on its ruby tab
  };

  struct Parts {
    engine::Text* gameTagText = nullptr;
    engine::InputField* inputField = nullptr;  // its placeholder shows the current nickname
    engine::Button* okButton = nullptr;
    engine::Button* closeButton = nullptr;
    engine::GameObject* costAnchor = nullptr;  // the price line
  };

  static inline engine::WorldLocal<EnterNicknameUIController*> _instance = nullptr;

  static void SetServerRoad(ServerRoad road) { _serverRoad = std::move(road); }

  explicit EnterNicknameUIController(const Parts& parts);
  void SetLobbyLinks(LobbyLinks links) { _lobbyLinks = std::move(links); }

  void SetOnUI(bool isFreeChange);
  void CloseUI();
  void BackButtonEvent() { CloseUI(); }
  void ChangeNickName(const std::string& nickname);
  void GetUserInfoSuccessCallback();
  void GetUserInfoFailedCallback();
  void OnChangeText(const std::string& text);

  // A change or its reload is under way; OK presses are ignored meanwhile.
  bool IsChanging() const { return _isChanging; }

 protected:
  void Awake() override;
  void Start() override { CloseUI(); }
  void OnDestroy() override;

 private:
  void OnOkButton();
  void OnCloseButton();
  void OnChangeNicknameReply(int resultCode, const std::string& nickname);
  void ShowRefusedName(const char* scriptKey);
  void ReloadUserInfo();
  // Runs the dialog's method only while the dialog lives.
  Action Bound(void (EnterNicknameUIController::*method)());
  AndroidBackButtonManager::VoidCallback BackCallback();

  static inline engine::WorldLocal<ServerRoad> _serverRoad;

  engine::Handle<engine::Text> _gameTagText;
  engine::Handle<engine::InputField> _inputField;
  engine::Handle<engine::Button> _okButton;
  engine::Handle<engine::Button> _closeButton;
  engine::Handle<engine::GameObject> _costAnchor;
  LobbyLinks _lobbyLinks;
  bool _isChanging = false;
};
