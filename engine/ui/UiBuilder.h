#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Camera;
class Canvas;

// Short ways to build user-interface objects in scene and template builders and in tests.
class UiBuilder {
 public:
  // A root object with a rectangle, a canvas at sortingOrder (a ScreenSpaceCamera canvas when a
  // camera is given, else an overlay) and a scaler for the 1280 x 720 reference screen.
  static Canvas* CreateCanvas(std::string name, int sortingOrder = 0, Camera* camera = nullptr);
  // An object under parent with a rectangle of the size, anchors and pivot at the centre,
  // placed at the anchored position.
  static RectTransform* CreateElement(std::string name, GameObject* parent,
                                      const Vector2& anchoredPosition = {}, const Vector2& size = {100, 100});
  // CreateElement, then a component of type T on it.
  template <class T>
  static T* Create(std::string name, GameObject* parent, const Vector2& anchoredPosition = {},
                   const Vector2& size = {100, 100}) {
    return CreateElement(std::move(name), parent, anchoredPosition, size)
        ->GetGameObject()
        .template AddComponent<T>();
  }
};

}  // namespace engine
