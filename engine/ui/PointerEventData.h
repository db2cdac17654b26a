#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace engine {

// One pointer's state as the handlers of a pointer event see it. Positions are screen pixels.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;       // where the pointer is now
  Vector2 delta;          // moved since the previous event of this pointer
  Vector2 pressPosition;  // where it went down
  bool dragging = false;
  Handle<GameObject> pointerPress;  // the object that took the press (down/up/click)
  Handle<GameObject> pointerDrag;   // the object that takes the drag
  Handle<GameObject> hitObject;     // the topmost touchable object under the pointer
  Handle<Camera> pressEventCamera;  // the camera of the canvas it went down on; null for an overlay
};

}  // namespace engine
