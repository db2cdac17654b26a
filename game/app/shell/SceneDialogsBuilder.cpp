/*
 * Creates the dialog canvas and builds the three dialogs on it; the order of the Build calls sets
 * which one covers which, so reordering them changes what the player sees on top.
 */
#include "game/app/shell/SceneDialogsBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/shell/LoadingUIBuilder.h"
#include "game/app/shell/NetworkErrorPopupUIBuilder.h"
#include "game/app/shell/PopupUIBuilder.h"

engine::GameObject* SceneDialogsBuilder::Build() {
  engine::GameObject* canvas =
      &engine::UiBuilder::CreateCanvas("DialogCanvas", kSortingOrder)->GetGameObject();
  LoadingUIBuilder::Build(canvas);
  NetworkErrorPopupUIBuilder::Build(canvas);
  PopupUIBuilder::Build(canvas);
  return canvas;
}
