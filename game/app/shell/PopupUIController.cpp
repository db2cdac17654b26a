/*
 * Shows a message with one or two buttons and runs the caller's action for the button pressed.
 * Both SetOnPopupUI forms go through Open, then lay out the buttons and register the back key; the
 * keyed forms look their texts up and pass them on. The buttons close through CloseUI, as the back
 * key does unless the mode is Stay, and CloseUI also takes the back-key callback out again. Start
 * closes the popup too, so an opening has to come after Start to stay on screen.
 */
#include "game/app/shell/PopupUIController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/shell/LocalizedText.h"

PopupUIController::PopupUIController(const Parts& parts)
    : _titleText(parts.titleText),
      _scriptText(parts.scriptText),
      _okButton(parts.okButton),
      _cancelButton(parts.cancelButton),
      _closeButton(parts.closeButton),
      _singleButtonAnchor(parts.singleButtonAnchor) {}

void PopupUIController::Awake() {
  _instance = this;
  // Both places are read before an opening can move the OK button; read later, the two-button
  // place could already be the single-button one.
  _okButtonPos = AnchoredPositionOf(_okButton.Get());
  _singleButtonPos = AnchoredPositionOf(_singleButtonAnchor.Get());
}

void PopupUIController::OnDestroy() {
  // A newer popup may have taken the pointer in its own Awake, and then it must stay.
  if (_instance == this) _instance = nullptr;
}

void PopupUIController::Start() {
  SetShown(_closeButton.Get(), false);
  if (_okButton) _okButton->OnClick().AddListener(this, [this] { OnOkButton(); });
  if (_cancelButton) _cancelButton->OnClick().AddListener(this, [this] { OnCancelButton(); });
  if (_closeButton) _closeButton->OnClick().AddListener(this, [this] { OnCloseButton(); });
  CloseUI();
}

void PopupUIController::Open(const std::string& title, const std::string& script,
                             const std::string& okButtonString, Action okButtonEvent) {
  SetOnPanel(true);
  // Resets the mode on each opening, which is why SetBackKeyMode has to follow the opening: a mode
  // set before it is lost here.
  _backKeyMode = BackKeyMode::Close;
  SetLabel(_titleText.Get(), title);
  SetLabel(_scriptText.Get(), script);
  _okButtonEvent = std::move(okButtonEvent);
  SetLabel(ButtonLabel(_okButton.Get()), okButtonString);
}

void PopupUIController::SetOnPopupUI(const std::string& title, const std::string& script,
                                     const std::string& okButtonString, Action okButtonEvent) {
  Open(title, script, okButtonString, std::move(okButtonEvent));
  PlaceAt(_okButton.Get(), _singleButtonPos);
  // The cancel label and action of an earlier two-button opening stay stored, but the hidden
  // button cannot be pressed to run them.
  SetShown(_cancelButton.Get(), false);
  AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackCallback());
}

void PopupUIController::SetOnPopupUI(const std::string& title, const std::string& script,
                                     const std::string& okButtonString, const std::string& cancelButtonString,
                                     Action okButtonEvent, Action cancelButtonEvent) {
  Open(title, script, okButtonString, std::move(okButtonEvent));
  // A one-button opening may have left the OK button at the anchor, so it is put back; in the
  // builder's layout that is from x 0 to x -170.
  PlaceAt(_okButton.Get(), _okButtonPos);
  SetShown(_cancelButton.Get(), true);
  SetLabel(ButtonLabel(_cancelButton.Get()), cancelButtonString);
  _cancelButtonEvent = std::move(cancelButtonEvent);
  AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackCallback());
}

void PopupUIController::SetOnPopupWithLocal(const std::string& titleKey, const std::string& scriptKey,
                                            const std::string& okButtonKey, Action okButtonEvent) {
  std::string title = LocalizedText(titleKey);
  std::string script = LocalizedText(scriptKey);
  std::string ok = LocalizedText(okButtonKey);
  SetOnPopupUI(title, script, ok, std::move(okButtonEvent));
}

void PopupUIController::SetOnPopupWithLocal(const std::string& titleKey, const std::string& scriptKey,
                                            const std::string& okButtonKey,
                                            const std::string& cancelButtonKey, Action okButtonEvent,
                                            Action cancelButtonEvent) {
  std::string title = LocalizedText(titleKey);
  std::string script = LocalizedText(scriptKey);
  std::string ok = LocalizedText(okButtonKey);
  std::string cancel = LocalizedText(cancelButtonKey);
  SetOnPopupUI(title, script, ok, cancel, std::move(okButtonEvent), std::move(cancelButtonEvent));
}

void PopupUIController::CloseUI() {
  ClosePanel();
  AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(BackCallback());
}

void PopupUIController::BackButtonEvent() {
  switch (_backKeyMode) {
    case BackKeyMode::Close:
      CloseUI();
      break;
    case BackKeyMode::Stay:
      // Registers the callback again so that the next press comes here too; a popup already
      // closing is left alone.
      if (IsPanelShown()) AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackCallback());
      break;
    case BackKeyMode::Ok:
      if (IsPanelShown()) {
        CloseUI();
        // The action is copied before the call, since it may open this popup again and so replace
        // _okButtonEvent while it is still running.
        if (Action action = _okButtonEvent) action();
      }
      break;
  }
}

// Closes before it runs the action: an action that opens the popup again then cancels the pending
// hide, while closing afterwards would shut the new message.
void PopupUIController::OnOkButton() {
  PlayButtonSound();
  CloseUI();
  if (Action action = _okButtonEvent) action();
}

void PopupUIController::OnCancelButton() {
  PlayButtonSound();
  CloseUI();
  if (Action action = _cancelButtonEvent) action();
}

void PopupUIController::OnCloseButton() {
  PlayButtonSound();
  CloseUI();
}

// Registering and removing each build a fresh value here, so the owner and the name are what the
// two have in common; keep both the same.
AndroidBackButtonManager::VoidCallback PopupUIController::BackCallback() {
  return {this, "BackButtonEvent", [this] { BackButtonEvent(); }};
}
