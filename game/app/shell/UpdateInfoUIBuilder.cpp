/*
 * Builds the patch-note panel: a close button and a vertical scroll view, with the note's text
 * inside the scrolled content. Content and text both start at the height of the view and hang from
 * the top; the controller sizes the content once it has a note. The controller is added last, when
 * its Parts are filled.
 */
#include "game/app/shell/UpdateInfoUIBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/shell/PanelBuilder.h"
#include "game/app/shell/UpdateInfoUIController.h"

namespace {

constexpr engine::Vector2 kViewSize{900, 480};

// Hangs from the top edge of its parent, full width.
void HangFromTop(engine::RectTransform* rect, float height) {
  // Anchored to both upper corners, the element takes its width from the parent, so the size delta
  // below adds 0 to the width and sets only the height.
  rect->SetAnchors({0, 1}, {1, 1});
  // With the pivot on the top edge a change of height moves the lower edge only, so a growing note
  // extends downwards and its first line stays in place.
  rect->SetPivot({0.5f, 1});
  rect->SetSizeDelta({0, height});
  rect->SetAnchoredPosition({0, 0});
}

}  // namespace

UpdateInfoUIController* UpdateInfoUIBuilder::Build(engine::GameObject* parent) {
  engine::GameObject* root = PanelBuilder::CreatePanelRoot("UpdateInfoUI", parent);
  UpdateInfoUIController::Parts parts;
  parts.closeButton = PanelBuilder::CreateButton("CloseButton", root, {0, -300}, "Button_Close");

  auto* view = engine::UiBuilder::Create<engine::Image>("ScrollView", root, {0, 30}, kViewSize);
  parts.scrollRect = view->GetGameObject().AddComponent<engine::ScrollRect>();
  parts.scrollRect->SetHorizontal(false);
  engine::RectTransform* content = engine::UiBuilder::CreateElement("Content", &view->GetGameObject());
  HangFromTop(content, kViewSize.y);
  parts.scrollRect->SetContent(content);

  // Position and size are left empty because HangFromTop sets both below.
  parts.pathNoteText = PanelBuilder::CreateText("PathNoteText", &content->GetGameObject(), {}, {}, 26);
  parts.pathNoteText->SetAlignment(engine::TextAnchor::UpperLeft);
  HangFromTop(parts.pathNoteText->GetRectTransform(), kViewSize.y);
  return root->AddComponent<UpdateInfoUIController>(parts);
}
