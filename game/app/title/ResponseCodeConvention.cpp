/*
 * Turns a reply's result code into what the game does next. Handle asks Classify, which deals with
 * the stop codes and success itself, and opens the network-error dialog for a failure. That
 * dialog's buttons lead back to the caller's retry or to the title scene, with the loading overlay
 * switched on first. The retry budget lives in GameData and the dialogs are found through their
 * scene instances, so this class keeps no state.
 */
#include "game/app/title/ResponseCodeConvention.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/app/shell/LoadingUIController.h"
#include "game/app/shell/NetworkErrorPopupUIController.h"
#include "game/app/title/StopCodePopups.h"
#include "game/data/GameData.h"
#include "game/data/GameText.h"
#include "game/net/protocol/WebProtocolResponse.h"
#include "game/types/ResponseCode.h"

namespace {

constexpr int kRetryBudget = 3;

NetworkErrorPopupUIController* Dialog() {
  NetworkErrorPopupUIController* dialog = NetworkErrorPopupUIController::_instance;
  if (dialog == nullptr) engine::Log::Error("[ResponseCode] no network-error dialog in this scene");
  return dialog;
}

}  // namespace

ResponseCodeConvention::Next ResponseCodeConvention::Classify(int code) {
  // Switches on the plain int, so a code that ResponseCode does not name simply reaches the
  // default branch.
  switch (code) {
    case static_cast<int>(ResponseCode::Maintenance):
      RefillRetryBudget();
      StopCodePopups::Maintenance();
      return Next::Stopped;
    case static_cast<int>(ResponseCode::NeedUpdate):
      RefillRetryBudget();
      StopCodePopups::NeedUpdate();
      return Next::Stopped;
    case 0:
      RefillRetryBudget();
      return Next::Success;
    default:
      return Next::Failed;
  }
}

// False covers both Stopped and Failed: 26 shows the maintenance popup and drops the retry, while
// -1 opens the network-error dialog with it. Callers should do their own work only on true.
bool ResponseCodeConvention::Handle(const WebProtocol::Response& response, Action retry, TitleLoad close) {
  const Next next = Classify(response.code);
  if (next == Next::Failed) OpenNetworkError(std::move(retry), close);
  return next == Next::Success;
}

void ResponseCodeConvention::RefillRetryBudget() {
  GameData::_networkErrorRetryCount = kRetryBudget;
}

void ResponseCodeConvention::OpenNetworkError(Action retry, TitleLoad close) {
  // Comes before the dialog is looked up, so the overlay goes off even in a scene that has no
  // dialog.
  SetLoadingOverlay(false);
  NetworkErrorPopupUIController* dialog = Dialog();
  if (dialog == nullptr) return;
  dialog->SetOnPopupWithLocal(
      "Pop_Network_Title", "Pop_Network_Text", "Button_Reconnect", "Button_Close",
      [retry = std::move(retry)] {
        SetLoadingOverlay(true);
        // Calling an empty std::function throws, so a missing retry is skipped.
        if (retry) retry();
      },
      [close] {
        SetLoadingOverlay(true);
        ReturnToTitle(close);
      });
}

// Leaves the loading overlay alone, both here and on reconnect, unlike OpenNetworkError; a caller
// that wants it changed does so itself or in its retry.
void ResponseCodeConvention::OpenSignInError(Action retry) {
  NetworkErrorPopupUIController* dialog = Dialog();
  if (dialog == nullptr) return;
  dialog->SetOnPopupWithLocal("Pop_Login_Title", "Pop_Login_Text", "Button_Reconnect", std::move(retry));
}

// AtOnce uses the direct load and Background the asynchronous one; both go to the first entry of
// the scene names, so that entry has to stay the title scene.
void ResponseCodeConvention::ReturnToTitle(TitleLoad load) {
  engine::SceneManager& scenes = engine::World::Current().Scenes();
  if (load == TitleLoad::AtOnce) {
    scenes.LoadScene(GameText::_sceneName[0]);
  } else {
    scenes.LoadSceneAsync(GameText::_sceneName[0]);
  }
}

void ResponseCodeConvention::SetLoadingOverlay(bool isOn) {
  // A scene without an overlay is a normal case and passes silently, whereas a missing dialog is
  // logged as an error.
  if (LoadingUIController* overlay = LoadingUIController::_instance) overlay->SetOnOffLoadingUI(isOn);
}
