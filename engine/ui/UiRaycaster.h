#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class GameObject;
class Graphic;
class World;

struct UiRaycastHit {
  Graphic* graphic;
  Camera* eventCamera;  // null for an overlay canvas
};

// Finds the touchable graphics under a screen point. A graphic is touchable when it is a
// raycast target, enabled on an active object, inside a drawn canvas, not under a canvas group
// that lets touches through, and its rectangle holds the point. Topmost first: overlay canvases
// above camera and world canvases, then higher camera depth, then higher canvas sorting order,
// then later in the hierarchy (children above parents, later siblings above earlier ones, later
// roots above earlier roots).
class UiRaycaster {
 public:
  static std::vector<UiRaycastHit> RaycastAll(World& world, const Vector2& screenPoint);
  // The object of the topmost hit; null when nothing touchable is there.
  static GameObject* Topmost(World& world, const Vector2& screenPoint);
};

}  // namespace engine
