/*
 * Builds the half-transparent loading cover with its label and adds the controller last.
 */
#include "game/app/shell/LoadingUIBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/shell/LoadingUIController.h"
#include "game/app/shell/PanelBuilder.h"

LoadingUIController* LoadingUIBuilder::Build(engine::GameObject* parent) {
  auto* cover = engine::UiBuilder::Create<engine::Image>("LoadingUI", parent, {}, PanelBuilder::kScreenSize);
  cover->SetColor({0, 0, 0, 0.5f});
  // The controller looks this child up by name in Awake, so the name must match and the label must
  // exist before the controller is added.
  engine::Text* label =
      PanelBuilder::CreateText("LoadingText", &cover->GetGameObject(), {0, -300}, {400, 60}, 32);
  label->SetText("LOADING");
  return cover->GetGameObject().AddComponent<LoadingUIController>();
}
