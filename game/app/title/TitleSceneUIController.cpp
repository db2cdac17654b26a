/*
 * Drives the title scene from consent to the lobby or the tutorial as a chain of callbacks: each
 * step sends one request, and its reply handler starts the next. Replies are sorted by
 * ResponseCodeConvention into stopped, failed or go on; a failure opens an error popup whose
 * action repeats only the failed step. GameData carries the results between steps, above all the
 * user index that Authorize stores and the later requests send.
 */
#include "game/app/title/TitleSceneUIController.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/app/shell/BoundAction.h"
#include "game/app/shell/TextLocalizationController.h"
#include "game/app/title/ConfigApplier.h"
#include "game/app/title/ResponseCodeConvention.h"
#include "game/app/title/TermUIController.h"
#include "game/app/title/VorrakManager.h"
#include "game/data/GameData.h"
#include "game/data/GameText.h"
#include "game/match/PhotonMatchingManager.h"
#include "game/net/protocol/GetConfig.h"
#include "game/net/protocol/SignInMessages.h"
#include "platform/services/Services.h"

using Convention = ResponseCodeConvention;

void TitleSceneUIController::Awake() {
  // Asking for the manager creates it if none is alive, and its Awake in turn asks for the server
  // manager that the requests below use.
  VorrakManager::GetSharedInstance();
}

void TitleSceneUIController::Start() {
  if (GameData::GetIsCheckTerm()) {
    StartCoroutine(DelayOpenNextScene(), "DelayOpenNextScene");
    return;
  }
  TermUIController* term = TermUIController::_instance;
  // Without the panel no consent can be given, so the road ends here and no sign-in starts.
  if (term == nullptr) {
    engine::Log::Error("[TitleSceneUIController] no consent panel in the title scene");
    return;
  }
  term->SetOnUI(BoundAction(this, [](TitleSceneUIController& self) {
    self.StartCoroutine(self.DelayOpenNextScene(), "DelayOpenNextScene");
  }));
}

engine::Routine TitleSceneUIController::DelayOpenNextScene() {
  // Holds the road for one second before the first status text and the sign-in.
  co_await engine::WaitForSeconds(1.0f);
  SetNetworkState("Loading_01");
  StartSignIn();
}

void TitleSceneUIController::StartSignIn() {
  if (GameData::GetSocialAuthenticateType() == SocialAuthType::Guest) {
    AuthorizeAsGuest();
    return;
  }
  // A failed platform sign-in goes on as a guest without notice; the stored kind stays, so the next
  // start tries the platform again.
  platform::services::Services::Current().SignIn().Authenticate(this, [this](bool success) {
    if (!success) {
      AuthorizeAsGuest();
      return;
    }
    const bool android = engine::Application::Platform() == engine::Application::kPlatformAndroid;
    // The platform's user id is read only after a successful sign-in; on any platform but Android
    // it is sent as a Game Center id.
    Authorize(android ? AUTHORIZE_ID_TYPE::GOOGLE_ID : AUTHORIZE_ID_TYPE::GAMECENTER_ID,
              platform::services::Services::Current().SignIn().LocalUserId());
  });
}

void TitleSceneUIController::AuthorizeAsGuest() {
  Authorize(AUTHORIZE_ID_TYPE::GUEST, platform::services::Services::Current().Device().UniqueIdentifier());
}

// The lambda keeps its own copies of the type and id, because the reply comes after this call has
// returned and a retry must send the same pair again.
void TitleSceneUIController::Authorize(AUTHORIZE_ID_TYPE authType, std::string userId) {
  ServerManager::GetSharedInstance()->Authorize(
      authType, userId, engine::Application::Version(),
      ResponseDelegate::BoundTo(this,
                                [authType, userId](TitleSceneUIController& self, WebProtocol::Response& r) {
                                  self.OnAuthorize(authType, userId, r);
                                }));
}

void TitleSceneUIController::OnAuthorize(AUTHORIZE_ID_TYPE authType, const std::string& userId,
                                         WebProtocol::Response& response) {
  // A success without data carries no user index: a failed sign-in, never a road for user 0.
  auto* reply = dynamic_cast<WebProtocol::ToClient::Authorize*>(&response);
  // Only a zero code must bring data. Code 0 with null `rawData` gives false and so Failed, while
  // code 26 without data still counts as complete and reaches Classify, which stops the road.
  const bool complete = response.code != 0 || (reply != nullptr && reply->rawData);
  if (!complete) engine::Log::Warning("[TitleSceneUIController] Authorize reply without a user index");
  const Convention::Next next = complete ? Convention::Classify(response.code) : Convention::Next::Failed;
  if (next == Convention::Next::Stopped) return;
  // With a nonzero code `reply` may be null whatever Classify says, so it is tested again before
  // the user index is read.
  if (next == Convention::Next::Failed || reply == nullptr) {
    Convention::OpenSignInError(BoundAction(
        this, [authType, userId](TitleSceneUIController& self) { self.Authorize(authType, userId); }));
    return;
  }
  // Must be stored before GetConfig, which sends it with the request.
  GameData::_userIndex = reply->user_idx;
  GetConfig();
}

// Also the retry action of its own error popup, so it sets the status line again and sends the
// stored user index; the sign-in is not repeated.
void TitleSceneUIController::GetConfig() {
  SetNetworkState("Loading_02");
  ServerManager::GetSharedInstance()->GetConfig(
      GameData::_userIndex,
      ResponseDelegate::BoundTo(
          this, [](TitleSceneUIController& self, WebProtocol::Response& r) { self.OnGetConfig(r); }));
}

void TitleSceneUIController::OnGetConfig(WebProtocol::Response& response) {
  // A success without the configuration records is a failure, and refills nothing.
  auto* reply = dynamic_cast<WebProtocol::ToClient::GetConfig*>(&response);
  const bool complete = response.code != 0 || (reply != nullptr && ConfigApplier::HasRecords(*reply));
  const Convention::Next next = complete ? Convention::Classify(response.code) : Convention::Next::Failed;
  if (next == Convention::Next::Stopped) return;
  if (next == Convention::Next::Failed) {
    Convention::OpenNetworkError(BoundAction(this, [](TitleSceneUIController& self) { self.GetConfig(); }),
                                 Convention::TitleLoad::AtOnce);
    return;
  }
  ConfigApplier::Apply(*reply);
  SetNetworkState("Loading_03");
  // The order matters: the reload that follows only adds marks for owned skins, so the reset has
  // to come before it. Run afterwards, it would clear the marks just set.
  GameData::InitGameData();
  StartUserInfoReload();
}

// A separate method so that the failure popup can repeat the reload alone, without fetching the
// configuration or resetting GameData again.
void TitleSceneUIController::StartUserInfoReload() {
  VorrakManager::GetSharedInstance()->GetUserInfo(
      BoundAction(this, [](TitleSceneUIController& self) { self.GetUserInfoSuccessCallback(); }),
      BoundAction(this, [](TitleSceneUIController& self) { self.GetUserInfoFailedCallback(); }));
}

void TitleSceneUIController::GetUserInfoSuccessCallback() {
  // The step was written by the reload just finished. Step 0 means the tutorial is still to be
  // played; any other value goes on to the scene at index 2.
  if (GameData::_tutorialStep != 0) {
    GetWorld().Scenes().LoadSceneAsync(GameText::_sceneName[2]);
    return;
  }
  StartTutorial();
}

void TitleSceneUIController::StartTutorial() {
  // Sets the first skin in the list for tank types 0 to 5 before the tutorial match connects.
  for (int tank = 0; tank < 6; ++tank) GameData::SetSelectedSkinListIndex(static_cast<TankType>(tank), 0);
  PhotonMatchingManager* matching = PhotonMatchingManager::_instance->Get();
  if (matching == nullptr) {
    engine::Log::Error("[TitleSceneUIController] no matching manager: the tutorial cannot start");
    return;
  }
  matching->Connect(StageController::GameMode::Tutorial);
}

void TitleSceneUIController::GetUserInfoFailedCallback() {
  Convention::OpenNetworkError(
      BoundAction(this, [](TitleSceneUIController& self) { self.StartUserInfoReload(); }),
      Convention::TitleLoad::AtOnce);
}

// The label and its localizer are both looked up on each call. If either is gone only a warning is
// logged and the road goes on, since the status line is just for show.
void TitleSceneUIController::SetNetworkState(const std::string& key) {
  engine::Text* label = _networkStateText.Get();
  TextLocalizationController* localizer = label ? label->GetComponent<TextLocalizationController>() : nullptr;
  if (localizer == nullptr) {
    engine::Log::Warning("[TitleSceneUIController] no status line for " + key);
    return;
  }
  localizer->SetLocalizationString(key);
}
