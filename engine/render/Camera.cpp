/*
 * Finds the enabled cameras of the current world and converts points between world, viewport and
 * screen space. The world conversions rest on the view's half height at a given depth, from
 * TanHalfFov, and its half width, from the aspect. Screen conversions only scale viewport points
 * by the pixel size, leaving z as it is.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
// Points on the camera plane would divide by zero; they project as if a hair in front.
constexpr float kMinimumDepth = 1e-6f;

// Keeps the sign, so a point just behind the camera still projects as behind; exactly 0 counts as
// in front.
float SafeDepth(float z) {
  if (std::fabs(z) >= kMinimumDepth) return z;
  return z < 0 ? -kMinimumDepth : kMinimumDepth;
}
}  // namespace

Camera* Camera::Main() {
  World* world = World::CurrentOrNull();
  if (!world) return nullptr;
  Camera* main = nullptr;
  world->ForEachObjectOfType<Camera>([&main](Camera& camera) {
    // The visit goes on after a match, so the null check is what keeps the first one.
    if (!main && camera.IsEnabled() && camera.GetGameObject().CompareTag("MainCamera")) main = &camera;
  });
  return main;
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> out;
  World* world = World::CurrentOrNull();
  if (!world) return out;
  for (Camera* camera : world->FindObjectsOfType<Camera>()) {
    if (camera->IsEnabled()) out.push_back(camera);
  }
  return out;
}

void Camera::SetFieldOfView(float degrees) {
  if (!std::isfinite(degrees)) return;
  // The upper limit stays below 180, where the tangent of the half angle has no bound; the lower
  // one keeps the view's height above zero.
  _fieldOfView = Mathf::Clamp(degrees, 0.00001f, 179.0f);
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
  // Written as a negated condition so that NaN, which fails every comparison, is refused too.
  if (!(nearPlane > 0 && farPlane > nearPlane)) {
    Log::Warning("render",
                 "refused clip planes " + std::to_string(nearPlane) + ", " + std::to_string(farPlane));
    return;
  }
  _near = nearPlane;
  _far = farPlane;
}

float Camera::GetAspect() const {
  return _aspect.value_or(Screen::Aspect());
}

void Camera::SetAspect(float aspect) {
  // Other values are ignored and the earlier aspect stays.
  if (std::isfinite(aspect) && aspect > 0) _aspect = aspect;
}

int Camera::PixelWidth() const {
  return Screen::Width();
}
int Camera::PixelHeight() const {
  return Screen::Height();
}

float Camera::TanHalfFov() const {
  return std::tan(_fieldOfView * 0.5f * Mathf::kDeg2Rad);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Transform& t = GetTransform();
  Vector3 local = Quaternion::Inverse(t.Rotation()) * (world - t.Position());
  float depth = SafeDepth(local.z);
  float halfHeight = depth * TanHalfFov();
  float halfWidth = halfHeight * GetAspect();
  // At 90 degrees and aspect 1, the local point (5, 0, 10) has half width 10 and lands at x = 0.5
  // + 0.5 * 5 / 10 = 0.75. The z returned is the true depth, not the adjusted one. Behind the
  // camera the negative depth flips x and y.
  return {0.5f + 0.5f * local.x / halfWidth, 0.5f + 0.5f * local.y / halfHeight, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const Transform& t = GetTransform();
  float halfHeight = viewport.z * TanHalfFov();
  float halfWidth = halfHeight * GetAspect();
  // Undoes the projection: x = 0.75 at depth 10 gives 0.25 * 2 * 10 = 5. At z = 0 both half sizes
  // are 0, so any x and y give the camera's position.
  Vector3 local{(viewport.x - 0.5f) * 2.0f * halfWidth, (viewport.y - 0.5f) * 2.0f * halfHeight, viewport.z};
  return t.Position() + t.Rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  return {viewport.x * static_cast<float>(PixelWidth()), viewport.y * static_cast<float>(PixelHeight()),
          viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  return {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()),
          screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

}  // namespace engine
