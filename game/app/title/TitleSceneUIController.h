#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/net/ServerManager.h"

namespace WebProtocol {
class Response;
}

// Runs the start-up road of the title scene: consent once, a second's wait, platform or guest
// sign-in, then Authorize, GetConfig and the user-state reload, one request at a time, and finally
// the lobby scene or the tutorial match. The status line tells which step runs; the title scene
// shows no loading overlay.
class TitleSceneUIController : public engine::Component {
 public:
  using AUTHORIZE_ID_TYPE = ServerManager::AUTHORIZE_ID_TYPE;

  // `networkStateText` is the status line; it carries a TextLocalizationController.
  explicit TitleSceneUIController(engine::Text* networkStateText) : _networkStateText(networkStateText) {}

  engine::Routine DelayOpenNextScene();
  void Authorize(AUTHORIZE_ID_TYPE authType, std::string userId);
  void GetConfig();
  void GetUserInfoSuccessCallback();
  void GetUserInfoFailedCallback();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void StartSignIn();
  void AuthorizeAsGuest();
  void OnAuthorize(AUTHORIZE_ID_TYPE authType, const std::string& userId, WebProtocol::Response& response);
  void OnGetConfig(WebProtocol::Response& response);
  void StartUserInfoReload();
  void StartTutorial();
  void SetNetworkState(const std::string& key);

  engine::Handle<engine::Text> _networkStateText;
};
