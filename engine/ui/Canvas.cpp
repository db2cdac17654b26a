/*
 * Fits root canvases to the screen and works out the sorting order, scale and camera a canvas
 * uses. Changing the mode, camera or plane distance ends in UpdateLayout, which sizes the
 * rectangle and then places the transform. Parent canvases are looked up through the hierarchy on
 * every query, so nothing needs refreshing after a reparent except the layout.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Canvas::ForceUpdateCanvases() {
  World* world = World::CurrentOrNull();
  if (!world) return;
  world->ForEachObjectOfType<Canvas>([](Canvas& canvas) { canvas.UpdateLayout(); });
}

void Canvas::SetRenderMode(RenderMode mode) {
  _renderMode = mode;
  UpdateLayout();
}

void Canvas::SetWorldCamera(Camera* camera) {
  _camera = camera;
  UpdateLayout();
}

void Canvas::SetPlaneDistance(float distance) {
  if (std::isfinite(distance) && distance > 0) _planeDistance = distance;
  UpdateLayout();
}

// Climbs to the nearest canvas that overrides sorting, or to the root: a nested order of 5 without
// override under a root of 2 gives 2.
int Canvas::EffectiveSortingOrder() const {
  Canvas* parent = ParentCanvas();
  return parent && !_overrideSorting ? parent->EffectiveSortingOrder() : _sortingOrder;
}

Canvas* Canvas::ParentCanvas() const {
  Transform* parent = GetTransform().Parent();
  // The search starts at the parent's object, so the canvas does not find itself.
  return parent ? parent->GetGameObject().GetComponentInParent<Canvas>() : nullptr;
}

Canvas* Canvas::GetRootCanvas() {
  Canvas* root = this;
  while (Canvas* parent = root->ParentCanvas()) root = parent;
  return root;
}

bool Canvas::IsDrawn() const {
  for (const Canvas* canvas = this; canvas; canvas = canvas->ParentCanvas()) {
    if (!canvas->IsEnabled()) return false;
  }
  return true;
}

float Canvas::GetScaleFactor() const {
  auto* scaler = GetComponent<CanvasScaler>();
  return scaler && scaler->IsEnabled() ? scaler->ComputeScaleFactor() : 1.0f;
}

Camera* Canvas::EventCamera() const {
  switch (_renderMode) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
      return _camera.Get();
    case RenderMode::WorldSpace:
      return _camera ? _camera.Get() : Camera::Main();
  }
  return nullptr;
}

Vector2 Canvas::GetSize() const {
  auto* rect = GetComponent<RectTransform>();
  return rect ? rect->GetRect().Size() : Vector2{};
}

RectTransform& Canvas::Rectangle() {
  auto* rect = GetComponent<RectTransform>();
  return rect ? *rect : *GetGameObject().AddComponent<RectTransform>();
}

void Canvas::UpdateLayout() {
  if (!IsRootCanvas() || _renderMode == RenderMode::WorldSpace) return;
  float scale = GetScaleFactor();
  Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  RectTransform& rect = Rectangle();
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetPivot({0.5f, 0.5f});
  // A 1920x1080 screen at scale 1.5 gives 1280x720 units; the transform's scale brings them back
  // to screen size.
  rect.SetSizeDelta(screen / scale);

  Transform& transform = GetTransform();
  Camera* camera = _camera.Get();
  if (_renderMode == RenderMode::ScreenSpaceCamera && camera) {
    const Transform& view = camera->GetTransform();
    // World height of the view at the plane distance, shared out over the canvas height.
    float worldPerPixel =
        2.0f * _planeDistance * std::tan(camera->GetFieldOfView() * 0.5f * Mathf::kDeg2Rad) / screen.y;
    transform.SetPositionAndRotation(view.Position() + view.Forward() * _planeDistance, view.Rotation());
    // At distance 100 and a 60 degree field of view the view is about 115.5 units high, or 0.107
    // per pixel on 1080 pixels. 720 canvas units times 1.5 times 0.107 fill it again.
    transform.SetLocalScale(Vector3::One() * (scale * worldPerPixel));
    return;
  }
  // World units are pixels here, and the pivot is central, so half the screen size centres the
  // rectangle.
  transform.SetPositionAndRotation({screen.x * 0.5f, screen.y * 0.5f, 0}, Quaternion::Identity());
  transform.SetLocalScale(Vector3::One() * scale);
}

}  // namespace engine
