/*
 * Builds the consent panel in code: a root, two lines of text, and for each document an agree
 * button with its tick and a link button. The finished pieces are gathered in a Parts record and
 * handed to the TermUIController, which wires the clicks.
 */
#include "game/app/title/TermUIBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/shell/PanelBuilder.h"
#include "game/app/title/TermUIController.h"

namespace {

constexpr engine::Vector2 kTickSize{48, 48};

engine::Button* CreateLabelledButton(const std::string& name, engine::GameObject* parent,
                                     engine::Vector2 position, const std::string& label) {
  engine::Button* button = PanelBuilder::CreateButton(name, parent, position);
  if (engine::Text* text = PanelController::ButtonLabel(button)) text->SetText(label);
  return button;
}

// A tick inside its agree button, off at first; it takes no touches of its own.
engine::Image* CreateTick(const std::string& name, engine::Button* agreeButton) {
  auto* tick =
      engine::UiBuilder::Create<engine::Image>(name, &agreeButton->GetGameObject(), {-100, 0}, kTickSize);
  tick->SetRaycastTarget(false);
  // TermUIController takes an enabled tick as consent, so a tick that started on would count as
  // agreed before any press.
  tick->SetEnabled(false);
  return tick;
}

}  // namespace

TermUIController* TermUIBuilder::Build(engine::GameObject* parent) {
  engine::GameObject* root = PanelBuilder::CreatePanelRoot("TermUI", parent);
  PanelBuilder::CreateText("TitleText", root, {0, 220}, {900, 60}, 36)->SetText("Before you play");
  PanelBuilder::CreateText("ScriptText", root, {0, 140}, {900, 80})
      ->SetText("Please read and accept the privacy policy and the terms of use.");
  TermUIController::Parts parts;
  // Agree buttons stand in the left column (x -170) and links in the right (x 170); the policy row
  // is at y 20, the terms row at y -120.
  parts.policyAgreeButton = CreateLabelledButton("PolicyAgreeButton", root, {-170, 20}, "I agree");
  parts.policyCheckImage = CreateTick("PolicyCheckImage", parts.policyAgreeButton);
  parts.policyLinkButton = CreateLabelledButton("PolicyLinkButton", root, {170, 20}, "Privacy policy");
  parts.termAgreeButton = CreateLabelledButton("TermAgreeButton", root, {-170, -120}, "I agree");
  parts.termCheckImage = CreateTick("TermCheckImage", parts.termAgreeButton);
  parts.termLinkButton = CreateLabelledButton("TermLinkButton", root, {170, -120}, "Terms of use");
  root->GetTransform().SetLocalPosition(PanelController::kHiddenPosition);
  // The component comes last because its constructor copies the pointers out of `parts`; a part
  // filled in after this would stay null in the controller.
  return root->AddComponent<TermUIController>(parts);
}
