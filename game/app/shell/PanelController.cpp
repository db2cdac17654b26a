/*
 * Opens and closes a panel and offers null-tolerant helpers for its parts. Closing plays a clip
 * and leaves the object active until a delayed routine hides it. The flag _closing marks that
 * interval, so IsPanelShown already answers false during it. Reopening stops the routine by name.
 */
#include "game/app/shell/PanelController.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/shell/AudioManager.h"

void PanelController::SetOnPanel(bool isPopupSound) {
  if (isPopupSound) AudioManager::GetSharedInstance()->PlaySimpleSound("Sounds/SFX/ui_popup", 1.0f, false);
  // A panel reopened during its closing delay would otherwise be hidden by the routine still
  // waiting.
  StopCoroutine("DelayDeactive");
  _closing = false;
  PlayClip("Popup_Appear");
  GetGameObject().SetActive(true);
  GetTransform().SetLocalPosition(kShownPosition);
}

void PanelController::ClosePanel() {
  PlayClip("Popup_Disappear");
  if (!GetGameObject().ActiveInHierarchy()) {
    // Nothing to wait for: a routine cannot run on an inactive object, and nothing is seen.
    Hide();
    return;
  }
  _closing = true;
  StartCoroutine(DelayDeactive(), "DelayDeactive");
}

bool PanelController::IsPanelShown() const {
  return GetGameObject().ActiveSelf() && !_closing;
}

engine::Routine PanelController::DelayDeactive() {
  co_await engine::WaitForSeconds(kCloseDelay);
  Hide();
}

void PanelController::Hide() {
  _closing = false;
  GetGameObject().SetActive(false);
  // Hiding also moves the panel away, which is why SetOnPanel restores the position as well as the
  // active state.
  GetTransform().SetLocalPosition(kHiddenPosition);
}

void PanelController::PlayClip(const char* clip) {
  auto* animation = GetComponent<engine::Animation>();
  // A panel without the animation or the clip still opens and closes, just without the effect.
  if (animation && animation->GetClip(clip)) animation->Play(clip);
}

void PanelController::PlayButtonSound() {
  AudioManager::GetSharedInstance()->PlaySimpleSound("Sounds/SFX/ui_button", 1.0f, false);
}

engine::Text* PanelController::ButtonLabel(engine::Button* button) {
  if (!button) return nullptr;
  // Relies on the child name that PanelBuilder::CreateButton gives the label.
  engine::Transform* child = button->GetTransform().Find("Text");
  return child ? child->GetGameObject().GetComponent<engine::Text>() : nullptr;
}

engine::Vector2 PanelController::AnchoredPositionOf(const engine::Component* element) {
  auto* rect = element ? element->GetComponent<engine::RectTransform>() : nullptr;
  // A missing element yields the default vector, so callers need no check.
  return rect ? rect->GetAnchoredPosition() : engine::Vector2{};
}

void PanelController::PlaceAt(engine::Component* element, const engine::Vector2& anchoredPosition) {
  if (auto* rect = element ? element->GetComponent<engine::RectTransform>() : nullptr) {
    rect->SetAnchoredPosition(anchoredPosition);
  }
}

void PanelController::SetLabel(engine::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

void PanelController::SetShown(engine::Component* element, bool shown) {
  if (element) element->GetGameObject().SetActive(shown);
}
