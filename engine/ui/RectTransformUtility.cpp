/*
 * Casts a ray through a screen point onto the plane of a rectangle and turns the hit into the
 * rectangle's local space, where the containment test is made. These queries build on each other,
 * so a ray that misses the plane ends as nullopt or false. WorldToScreenPoint goes the other way.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::optional<Vector3> RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                                const Vector2& screenPoint,
                                                                                const Camera* camera) {
  Vector3 origin{screenPoint.x, screenPoint.y, 0};
  Vector3 direction = Vector3::Forward();
  if (camera) {
    origin = camera->GetTransform().Position();
    direction = (camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 1}) - origin).Normalized();
  }
  const Transform& t = rect.GetTransform();
  Vector3 normal = t.Rotation() * Vector3::Forward();
  // The cosine between ray and normal, near 0 when the plane is seen edge-on, where the division
  // below would blow up.
  float facing = Vector3::Dot(direction, normal);
  if (std::fabs(facing) < 1e-6f) return std::nullopt;
  // Measures the gap to the plane along the normal, then stretches it to the ray: a gap of 10 with
  // facing 0.5 is met after 20 units.
  float distance = Vector3::Dot(t.Position() - origin, normal) / facing;
  // An overlay projects straight along z, whichever side the plane is on.
  if (camera && distance < 0) return std::nullopt;
  return origin + direction * distance;
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                const Vector2& screenPoint,
                                                                                const Camera* camera) {
  std::optional<Vector3> world = ScreenPointToWorldPointInRectangle(rect, screenPoint, camera);
  if (!world) return std::nullopt;
  Vector3 local = rect.GetTransform().InverseTransformPoint(*world);
  return Vector2{local.x, local.y};
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
  std::optional<Vector2> local = ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
  // The local point and GetRect share the pivot as origin, so the element's rotation and scale are
  // already accounted for.
  return local && rect.GetRect().Contains(*local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& world) {
  if (!camera) return {world.x, world.y};
  Vector3 screen = camera->WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

}  // namespace engine
