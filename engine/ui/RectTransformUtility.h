#pragma once

#include <optional>

#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen pixels and user-interface rectangles. The camera is the canvas's
// camera (Canvas::EventCamera); null means a screen-space overlay, whose world units are
// screen pixels.
class RectTransformUtility {
 public:
  // Where the screen point meets the rectangle's plane, in the rectangle's local space (the
  // pivot is the origin). Nullopt when the plane is edge-on to the view or behind the camera.
  static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                   const Vector2& screenPoint,
                                                                   const Camera* camera);
  static std::optional<Vector3> ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                   const Vector2& screenPoint,
                                                                   const Camera* camera);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                           const Camera* camera);
  static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world);
};

}  // namespace engine
