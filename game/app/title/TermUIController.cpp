/*
 * Runs the consent panel: each agree button flips its own tick, and the press that leaves both
 * ticks on stores the consent, closes the panel and runs the action given to SetOnUI. The tick
 * images themselves hold the state of each choice, so no separate flags mirror them.
 */
#include "game/app/title/TermUIController.h"

#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/GameData.h"
#include "game/net/NetSettings.h"
#include "platform/services/Services.h"

TermUIController::TermUIController(const Parts& parts)
    : _policyAgreeButton(parts.policyAgreeButton),
      _termAgreeButton(parts.termAgreeButton),
      _policyCheckImage(parts.policyCheckImage),
      _termCheckImage(parts.termCheckImage),
      _policyLinkButton(parts.policyLinkButton),
      _termLinkButton(parts.termLinkButton) {}

void TermUIController::Awake() {
  _instance = this;
  if (_policyAgreeButton) {
    _policyAgreeButton->OnClick().AddListener(this, [this] { OnAgreeButton(_policyCheckImage.Get()); });
  }
  if (_termAgreeButton) {
    _termAgreeButton->OnClick().AddListener(this, [this] { OnAgreeButton(_termCheckImage.Get()); });
  }
  if (_policyLinkButton) _policyLinkButton->OnClick().AddListener(this, [] { OpenPage(true); });
  if (_termLinkButton) _termLinkButton->OnClick().AddListener(this, [] { OpenPage(false); });
}

void TermUIController::OnDestroy() {
  // Cleared only if it still points here, so a panel that registered later is not lost.
  if (_instance == this) _instance = nullptr;
}

void TermUIController::SetOnUI(Action closeAction) {
  SetOnPanel(true);
  _closeAction = std::move(closeAction);
}

// This stores no consent and runs no close action itself; OnAgreeButton does both.
void TermUIController::CloseUI() {
  ClosePanel();
}

void TermUIController::BackButtonEvent() {
  ClosePanel();
}

void TermUIController::OnAgreeButton(engine::Image* checkImage) {
  PlayButtonSound();
  // A second press takes the tick away again: policy on, then off, then terms on leaves `both`
  // false and the panel open.
  if (checkImage) checkImage->SetEnabled(!checkImage->IsEnabled());
  const bool both =
      _policyCheckImage && _policyCheckImage->IsEnabled() && _termCheckImage && _termCheckImage->IsEnabled();
  if (!both || _agreed) return;
  _agreed = true;
  // The consent is stored before the close action runs, so whatever that action starts already
  // finds it set.
  GameData::SetIsCheckTerm(true);
  ClosePanel();
  if (_closeAction) _closeAction();
}

void TermUIController::OpenPage(bool policy) {
  PlayButtonSound();
  const auto* settings = NetSettings::Get();
  if (settings == nullptr) return;
  platform::services::Services::Current().Urls().OpenURL(policy ? settings->PrivacyPolicyUrl()
                                                                : settings->TermsOfUseUrl());
}
