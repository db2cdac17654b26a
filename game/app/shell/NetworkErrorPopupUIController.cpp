/*
 * Both forms of SetOnPopupUI, and the keyed variants that look their texts up first, lead into
 * Show. Show charges the retry budget held in GameData, then either fills and opens the panel or
 * hands over to the message popup. The caller's actions are stored until a tap, which closes the
 * panel before running them. While the dialog is shown, the back key merely registers its own
 * entry again. Awake has to run before the first Show, since it records the button positions and
 * the method name that Show relies on.
 */
#include "game/app/shell/NetworkErrorPopupUIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/shell/LoadingUIController.h"
#include "game/app/shell/LocalizedText.h"
#include "game/app/shell/PopupUIController.h"
#include "game/data/GameData.h"
#include "game/data/GameText.h"

namespace {

constexpr const char* kRetryButtonInteractable = "RetryButtonInteractable";

// The retry-limit message's only way on. The title scene has no loading overlay.
void ReturnToTitle() {
  // The overlay is optional here, so the scene load goes ahead without it.
  if (LoadingUIController::_instance) LoadingUIController::_instance->SetOnOffLoadingUI(true);
  engine::World::Current().Scenes().LoadSceneAsync(GameText::_sceneName[0]);
}

}  // namespace

NetworkErrorPopupUIController::NetworkErrorPopupUIController(const Parts& parts)
    : _titleText(parts.titleText),
      _scriptText(parts.scriptText),
      _retryButton(parts.retryButton),
      _cancelButton(parts.cancelButton),
      _singleButtonAnchor(parts.singleButtonAnchor) {}

void NetworkErrorPopupUIController::Awake() {
  _instance = this;
  // Read before Show first moves the button: the one-button form puts it on the anchor, and its
  // two-button place could not be read back from it afterwards.
  _retryButtonPos = AnchoredPositionOf(_retryButton.Get());
  _singleButtonPos = AnchoredPositionOf(_singleButtonAnchor.Get());
  // Show schedules and cancels the unlocking by this name, so the registration has to use the same
  // constant.
  RegisterMethod(kRetryButtonInteractable, [this] { RetryButtonInteractable(); });
}

void NetworkErrorPopupUIController::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void NetworkErrorPopupUIController::Start() {
  if (_retryButton) _retryButton->OnClick().AddListener(this, [this] { OnRetryButton(); });
  if (_cancelButton) _cancelButton->OnClick().AddListener(this, [this] { OnCancelButton(); });
  CloseUI();
}

void NetworkErrorPopupUIController::SetOnPopupUI(const std::string& title, const std::string& script,
                                                 const std::string& okButtonString, Action okButtonEvent) {
  // No close button is passed, which makes Show choose the one-button layout.
  Show(title, script, okButtonString, std::move(okButtonEvent), std::nullopt);
}

void NetworkErrorPopupUIController::SetOnPopupUI(const std::string& title, const std::string& script,
                                                 const std::string& okButtonString,
                                                 const std::string& cancelButtonString, Action okButtonEvent,
                                                 Action cancelButtonEvent) {
  Show(title, script, okButtonString, std::move(okButtonEvent),
       CloseButton{cancelButtonString, std::move(cancelButtonEvent)});
}

void NetworkErrorPopupUIController::SetOnPopupWithLocal(const std::string& titleKey,
                                                        const std::string& scriptKey,
                                                        const std::string& okButtonKey,
                                                        Action okButtonEvent) {
  // The texts are fixed at this moment; what reaches the labels is plain strings, not keys.
  std::string title = LocalizedText(titleKey);
  std::string script = LocalizedText(scriptKey);
  std::string ok = LocalizedText(okButtonKey);
  SetOnPopupUI(title, script, ok, std::move(okButtonEvent));
}

void NetworkErrorPopupUIController::SetOnPopupWithLocal(const std::string& titleKey,
                                                        const std::string& scriptKey,
                                                        const std::string& okButtonKey,
                                                        const std::string& cancelButtonKey,
                                                        Action okButtonEvent, Action cancelButtonEvent) {
  std::string title = LocalizedText(titleKey);
  std::string script = LocalizedText(scriptKey);
  std::string ok = LocalizedText(okButtonKey);
  std::string cancel = LocalizedText(cancelButtonKey);
  SetOnPopupUI(title, script, ok, cancel, std::move(okButtonEvent), std::move(cancelButtonEvent));
}

void NetworkErrorPopupUIController::Show(const std::string& title, const std::string& script,
                                         const std::string& okButtonString, Action okButtonEvent,
                                         std::optional<CloseButton> closeButton) {
  // The count drops before the test. Starting from 3, three showings leave 2, 1 and 0; the fourth
  // reaches -1, refills the count to 3 and shows the limit message, and the actions passed to that
  // call are dropped.
  if (--GameData::_networkErrorRetryCount < 0) {
    GameData::_networkErrorRetryCount = kRetryBudget;
    ShowRetryLimitMessage();
    return;
  }
  SetOnPanel(true);
  SetLabel(_titleText.Get(), title);
  SetLabel(_scriptText.Get(), script);
  _retryButtonEvent = std::move(okButtonEvent);
  // Set on every showing, because the previous one may have used the other layout.
  PlaceAt(_retryButton.Get(), closeButton ? _retryButtonPos : _singleButtonPos);
  SetLabel(ButtonLabel(_retryButton.Get()), okButtonString);
  // Locked on each opening, so a reconnect can be asked for only once the delay has passed.
  if (_retryButton) _retryButton->SetInteractable(false);
  // A re-open restarts the wait rather than letting an earlier one free the button early.
  CancelInvoke(kRetryButtonInteractable);
  Invoke(kRetryButtonInteractable, kRetryButtonDelay);
  // The one-button form hides the close button, and the two-button form brings it back after such
  // a showing.
  if (_cancelButton) _cancelButton->GetGameObject().SetActive(closeButton.has_value());
  if (closeButton) {
    _cancelButtonEvent = std::move(closeButton->event);
    SetLabel(ButtonLabel(_cancelButton.Get()), closeButton->label);
  }
  AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackCallback());
}

void NetworkErrorPopupUIController::ShowRetryLimitMessage() {
  PopupUIController* popup = PopupUIController::_instance;
  // Without the popup there is no button to lead on, so the title scene loads at once.
  if (!popup) {
    engine::Log::Warning("No message popup for the retry limit; returning to the title scene");
    ReturnToTitle();
    return;
  }
  popup->SetOnPopupWithLocal("Pop_Retry_Title", "Pop_Retry_Text", "Button_Ok", ReturnToTitle);
  popup->SetBackKeyMode(PopupUIController::BackKeyMode::Stay);
}

void NetworkErrorPopupUIController::RetryButtonInteractable() {
  if (_retryButton) _retryButton->SetInteractable(true);
}

void NetworkErrorPopupUIController::CloseUI() {
  ClosePanel();
  AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(BackCallback());
}

void NetworkErrorPopupUIController::BackButtonEvent() {
  // Only a shown dialog keeps its place; a stale entry of a closed one is used up.
  if (IsPanelShown()) AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackCallback());
}

void NetworkErrorPopupUIController::OnRetryButton() {
  PlayButtonSound();
  CloseUI();
  // The action may call Show again, which replaces the stored one, so a local copy runs. Closing
  // comes first for the same reason: done afterwards, it would shut the dialog just reopened.
  if (Action action = _retryButtonEvent) action();
}

void NetworkErrorPopupUIController::OnCancelButton() {
  PlayButtonSound();
  CloseUI();
  // Copied and run after closing, as for the reconnect button.
  if (Action action = _cancelButtonEvent) action();
}

AndroidBackButtonManager::VoidCallback NetworkErrorPopupUIController::BackCallback() {
  return {this, "BackButtonEvent", [this] { BackButtonEvent(); }};
}
