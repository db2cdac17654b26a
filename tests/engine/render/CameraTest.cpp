/*
 * Checks how a camera converts points between world, screen and viewport space, how its aspect
 * ratio is chosen and which camera counts as the main one, along with the size rules of the
 * screen. The expected numbers rest on a 1280 by 720 screen and a vertical field of view of 60
 * degrees. MakeCamera adds cameras to a simulated world that is new for each test, whereas the
 * resolution is static state that has to be put back after a test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/testkit/core/SimulatedWorld.h"

using namespace engine;

namespace {

class CameraTest : public testing::Test {
 protected:
  // The resolution outlives the fixture, so a test that sets 1024 by 768 would otherwise upset
  // later ones that expect 1280 by 720.
  void TearDown() override { Screen::ResetResolution(); }

  Camera* MakeCamera(const Vector3& position, const Vector3& euler, const char* tag = "MainCamera") {
    GameObject* object = GameObject::Create("Camera");
    object->SetTag(tag);
    object->GetTransform().SetPositionAndRotation(position, Quaternion::Euler(euler));
    return object->AddComponent<Camera>();
  }

  testkit::SimulatedWorld sim;
};

TEST_F(CameraTest, PointAheadLandsMidScreenAndFieldOfViewEdgesOnTheBorders) {
  Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  // Straight ahead gives half of 1280 and half of 720, with the distance along the view in z.
  Vector3 mid = camera->WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(mid.x, 640, 1e-3);
  EXPECT_NEAR(mid.y, 360, 1e-3);
  EXPECT_NEAR(mid.z, 10, 1e-5);

  // 60 degrees vertically: the top edge at depth d is d tan 30 up, the right edge aspect times that.
  float up = 10 * std::tan(30 * Mathf::kDeg2Rad);
  // Here up is about 5.77 and x about 10.26, which must land on viewport (1, 1), the top right
  // corner.
  Vector3 topRight = camera->WorldToViewportPoint({up * 1280.0f / 720.0f, up, 10});
  EXPECT_NEAR(topRight.x, 1, 1e-5);
  EXPECT_NEAR(topRight.y, 1, 1e-5);
}

TEST_F(CameraTest, WorldToScreenAndBackRoundTrips) {
  struct Case {
    Vector3 position, euler, point;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {3, -2, 25}},
      {{0, 14, -9.9f}, {60, 0, 0}, {4, 0, 6}},  // the battle camera's pose over a tank
      {{5, 3, 2}, {10, 135, 0}, {12, 1, -6}},
      {{-20, 40, 15}, {75, -30, 5}, {-15, 0, 22}},
  };
  for (const Case& c : cases) {
    // Cameras from earlier passes stay in the world. They do not interfere, since each conversion
    // goes through the pointer returned here and not through Camera::Main.
    Camera* camera = MakeCamera(c.position, c.euler);
    Vector3 screen = camera->WorldToScreenPoint(c.point);
    EXPECT_GT(screen.z, 0);
    // The way back needs the depth in screen.z, because a pixel alone stands for a whole ray of
    // points.
    EXPECT_TRUE(Vector3::Approximately(camera->ScreenToWorldPoint(screen), c.point, 1e-3f))
        << "from " << c.point.x << "," << c.point.y << "," << c.point.z;
    Vector3 viewport = camera->WorldToViewportPoint(c.point);
    EXPECT_TRUE(Vector3::Approximately(camera->ViewportToWorldPoint(viewport), c.point, 1e-3f));
  }
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet) {
  Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_FLOAT_EQ(camera->GetAspect(), 1280.0f / 720.0f);
  Screen::SetResolution(1024, 768);
  EXPECT_FLOAT_EQ(camera->GetAspect(), 4.0f / 3.0f);
  // The middle column moves to 1024 / 2 = 512, so the projection follows the new size as well as
  // the aspect.
  EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 5}).x, 512, 1e-3);
  camera->SetAspect(2);
  EXPECT_FLOAT_EQ(camera->GetAspect(), 2);
  // Resetting goes back to following the current screen, hence 4:3 and not the 16:9 the camera
  // began with.
  camera->ResetAspect();
  EXPECT_FLOAT_EQ(camera->GetAspect(), 4.0f / 3.0f);
}

TEST_F(CameraTest, PointOnTheCameraPlaneDoesNotDivideByZero) {
  Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  // The point has depth 0, where the perspective division has no answer. Only finite results are
  // required, not particular values.
  Vector3 viewport = camera->WorldToViewportPoint({1, 1, 0});
  EXPECT_TRUE(std::isfinite(viewport.x));
  EXPECT_TRUE(std::isfinite(viewport.y));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  // Created first and enabled, but passed over by Main because of its tag.
  Camera* ui = MakeCamera({0, 0, 0}, {0, 0, 0}, "Untagged");
  Camera* first = MakeCamera({0, 0, 0}, {0, 0, 0});
  Camera* second = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(Camera::Main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), second);
  // Deactivating the object rules a camera out just as disabling the component does.
  second->GetGameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  // The disabled and the inactive camera are left out of this list too, while the tag plays no
  // part in it.
  EXPECT_EQ(Camera::AllCameras(), std::vector<Camera*>{ui});
}

TEST_F(CameraTest, ScreenRefusesNonPositiveSizes) {
  Screen::SetResolution(0, 720);
  Screen::SetResolution(1280, -1);
  EXPECT_EQ(Screen::Width(), 1280);
  EXPECT_EQ(Screen::Height(), 720);
}

}  // namespace
