#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class DepthTextureMode { None = 0, Depth = 1, DepthNormals = 2 };

// A perspective camera looking along its object's +z. Viewport points run from (0, 0) at the
// bottom left to (1, 1) at the top right, with z the distance in front of the camera along its
// forward axis; screen points are viewport points in pixels of the Screen.
class Camera : public Component {
 public:
  // The first enabled camera on an active object tagged "MainCamera"; null when none.
  static Camera* Main();
  // Every enabled camera on an active object, in object order.
  static std::vector<Camera*> AllCameras();

  // Vertical, in degrees; kept within (0, 179].
  float GetFieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float degrees);
  float GetNearClipPlane() const { return _near; }
  float GetFarClipPlane() const { return _far; }
  // Refused with a warning unless 0 < near < far.
  void SetClipPlanes(float nearPlane, float farPlane);
  // Width / height: the screen's unless set.
  float GetAspect() const;
  void SetAspect(float aspect);
  void ResetAspect() { _aspect.reset(); }
  // Higher depth draws later (on top).
  float GetDepth() const { return _depth; }
  void SetDepth(float depth) { _depth = depth; }

  DepthTextureMode GetDepthTextureMode() const { return _depthTextureMode; }
  void SetDepthTextureMode(DepthTextureMode mode) { _depthTextureMode = mode; }

  int PixelWidth() const;
  int PixelHeight() const;

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;

 private:
  float TanHalfFov() const;

  float _fieldOfView = 60.0f;
  float _near = 0.3f;
  float _far = 1000.0f;
  std::optional<float> _aspect;
  float _depth = 0.0f;
  DepthTextureMode _depthTextureMode = DepthTextureMode::None;
};

}  // namespace engine
