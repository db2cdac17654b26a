/*
 * Opens the patch-note panel with the current note and closes it by button or back key. SetOnUI
 * fills the text, fits the scroll content to it and registers the back key; CloseUI undoes the
 * registration. Start closes the panel, so SetOnUI belongs after it.
 */
#include "game/app/shell/UpdateInfoUIController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/GameConfig.h"

UpdateInfoUIController::UpdateInfoUIController(const Parts& parts)
    : _closeButton(parts.closeButton), _scrollRect(parts.scrollRect), _pathNoteText(parts.pathNoteText) {}

void UpdateInfoUIController::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void UpdateInfoUIController::Start() {
  if (_closeButton) {
    _closeButton->OnClick().AddListener(this, [this] {
      PlayButtonSound();
      CloseUI();
    });
  }
  CloseUI();
}

void UpdateInfoUIController::SetOnUI() {
  SetOnPanel(true);
  if (_pathNoteText) {
    // The text has to be set before the height is asked for, or the content would be sized to the
    // previous note.
    _pathNoteText->SetText(GameConfig::_pathNoteString);
    engine::RectTransform* content = _scrollRect ? _scrollRect->GetContent() : nullptr;
    if (content) {
      // A text 700 units high gives 760 of content, which in the builder's 480-unit view leaves
      // 280 to scroll.
      content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                         _pathNoteText->GetPreferredHeight() + kContentMargin);
    }
  }
  AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackCallback());
}

void UpdateInfoUIController::CloseUI() {
  ClosePanel();
  AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(BackCallback());
}

// Used for both registering and removing, so the owner and name match in the two calls.
AndroidBackButtonManager::VoidCallback UpdateInfoUIController::BackCallback() {
  return {this, "BackButtonEvent", [this] { BackButtonEvent(); }};
}
