/*
 * Assembles user-interface objects on the UI layer, giving each a RectTransform before anything
 * else is set on it or added to it.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/core/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {

Canvas* UiBuilder::CreateCanvas(std::string name, int sortingOrder, Camera* camera) {
  GameObject* object = GameObject::Create(std::move(name));
  object->SetLayer(Layers::UI);
  object->AddComponent<RectTransform>();
  object->AddComponent<CanvasScaler>();
  auto* canvas = object->AddComponent<Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  // The render mode and the camera are set together; without a camera the canvas keeps its default
  // mode.
  if (camera) {
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
  }
  return canvas;
}

RectTransform* UiBuilder::CreateElement(std::string name, GameObject* parent, const Vector2& anchoredPosition,
                                        const Vector2& size) {
  GameObject* object = GameObject::Create(std::move(name));
  object->SetLayer(Layers::UI);
  // The parent is set before the rectangle is added, so size and position are applied with the
  // element already in place. A null parent leaves it a root.
  if (parent) object->GetTransform().SetParent(&parent->GetTransform(), false);
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(anchoredPosition);
  return rect;
}

}  // namespace engine
