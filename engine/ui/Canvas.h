#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace engine {

class RectTransform;

enum class RenderMode {
  ScreenSpaceOverlay,  // drawn over everything; world units are screen pixels
  ScreenSpaceCamera,   // a plane filling the camera's view at the plane distance
  WorldSpace,          // placed by its transform
};

// The root of a user-interface tree. A root canvas sizes its rectangle to the screen divided by
// its scale factor (see CanvasScaler) and, in the screen-space modes, places its transform so its
// rectangle covers the screen. Elements draw, and take touches, in order of their canvas's
// sorting order and then of the hierarchy; a nested canvas keeps its parent's order unless it
// overrides sorting.
class Canvas : public Component {
 public:
  // Lays out every root canvas of the current world for the current screen and cameras.
  static void ForceUpdateCanvases();

  RenderMode GetRenderMode() const { return _renderMode; }
  void SetRenderMode(RenderMode mode);
  // The camera of a ScreenSpaceCamera canvas (without one it behaves as an overlay), or the
  // event camera of a WorldSpace canvas.
  Camera* GetWorldCamera() const { return _camera.Get(); }
  void SetWorldCamera(Camera* camera);
  // World units in front of the camera, ScreenSpaceCamera only.
  float GetPlaneDistance() const { return _planeDistance; }
  void SetPlaneDistance(float distance);

  int GetSortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  bool GetOverrideSorting() const { return _overrideSorting; }
  void SetOverrideSorting(bool value) { _overrideSorting = value; }
  // The order it draws and takes touches in: its own as a root or when overriding sorting,
  // else its parent canvas's.
  int EffectiveSortingOrder() const;

  bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
  Canvas* GetRootCanvas();
  Canvas* ParentCanvas() const;
  // True when this canvas and every canvas above it are enabled.
  bool IsDrawn() const;

  // Screen pixels per canvas unit: the CanvasScaler's on the same object, else 1.
  float GetScaleFactor() const;
  // The camera through which screen points reach this canvas's root; null for an overlay.
  Camera* EventCamera() const;
  // Size of the root rectangle in canvas units.
  Vector2 GetSize() const;

  // A root canvas in a screen-space mode sets its rectangle and transform; other canvases keep theirs.
  void UpdateLayout();

 protected:
  void Awake() override { UpdateLayout(); }
  void OnEnable() override { UpdateLayout(); }

 private:
  RectTransform& Rectangle();

  RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
  Handle<Camera> _camera;
  float _planeDistance = 100.0f;
  int _sortingOrder = 0;
  bool _overrideSorting = false;
};

}  // namespace engine
