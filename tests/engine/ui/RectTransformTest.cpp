/*
 * Checks the layout arithmetic of UI rectangles: where anchors, pivot, anchored position and size
 * put an element, and how these follow a parent or a new screen size. Positions are compared in
 * world space, which equals screen pixels on the overlay canvas used by most cases. Further tests
 * convert screen points to local points, with and without a camera, and the scaler test changes
 * the resolution and forces a canvas update before reading.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class RectTransformTest : public uitest::UiFixture {
 protected:
  Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
  GameObject* Root() { return &canvas->GetGameObject(); }
};

// Corners are computed in floats through anchors, pivot and scale, so they are compared with a
// tolerance of a hundredth of a unit.
bool Near(const Vector3& a, const Vector3& b) {
  return Vector3::Approximately(a, b, 1e-2f);
}

TEST_F(RectTransformTest, AnchorsPlaceElementsOnTheReferenceScreen) {
  EXPECT_EQ(canvas->GetSize(), Vector2(1280, 720));
  struct Case {
    Vector2 anchor, pivot, anchored;
    Vector3 lowerLeft;  // world corner = screen pixels on an overlay canvas
  };
  // The anchor picks a point of the 1280 x 720 parent, the anchored position is added, and the
  // pivot says which point of the 200 x 100 element lands there. For the first case that is (0,
  // 720) + (10, -10) = (10, 710) for the top-left corner, so the lower-left one is 100 below, at
  // 610.
  const Case cases[] = {
      {{0, 1}, {0, 1}, {10, -10}, {10, 610, 0}},            // top-left corner, hanging down
      {{1, 0}, {1, 0}, {-20, 30}, {1060, 30, 0}},           // bottom-right corner
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {540, 310, 0}},  // centred
      {{0.5f, 1}, {0.5f, 1}, {0, 300}, {540, 920, 0}},      // parked above the screen
  };
  for (const Case& c : cases) {
    RectTransform* rect = UiBuilder::CreateElement("Element", Root(), {}, {200, 100});
    rect->SetAnchors(c.anchor, c.anchor);
    rect->SetPivot(c.pivot);
    rect->SetAnchoredPosition(c.anchored);
    auto corners = rect->GetWorldCorners();
    EXPECT_TRUE(Near(corners[0], c.lowerLeft)) << corners[0].x << "," << corners[0].y;
    // Corner 2 is the one diagonally across from corner 0, so the two together fix both position
    // and size.
    EXPECT_TRUE(Near(corners[2], c.lowerLeft + Vector3(200, 100, 0)));
    EXPECT_EQ(rect->GetAnchoredPosition(), c.anchored);
  }
}

TEST_F(RectTransformTest, StretchedElementFollowsItsParentAndChildrenKeepTheirAnchoredPositions) {
  RectTransform* panel = UiBuilder::CreateElement("Panel", Root(), {}, {400, 300});
  RectTransform* fill = UiBuilder::CreateElement("Fill", &panel->GetGameObject());
  fill->SetAnchors({0, 0}, {1, 1});
  // Between stretched anchors the size delta is added to the parent's size: 400 - 20 = 380 and 300
  // - 20 = 280. When the panel grows to 600 wide, the fill becomes 580 without being touched.
  fill->SetSizeDelta({-20, -20});
  RectTransform* badge = UiBuilder::CreateElement("Badge", &panel->GetGameObject(), {}, {40, 40});
  badge->SetAnchors({1, 1}, {1, 1});
  badge->SetAnchoredPosition({-5, -5});
  EXPECT_EQ(fill->GetRect().Size(), Vector2(380, 280));

  panel->SetSizeDelta({600, 300});
  EXPECT_EQ(fill->GetRect().Size(), Vector2(580, 280));
  // An anchored position is an offset from the anchor, so it stays the same while the anchor moves
  // with the panel's corner.
  EXPECT_EQ(badge->GetAnchoredPosition(), Vector2(-5, -5));
  // The badge stays hung from the panel's top-right corner.
  EXPECT_TRUE(Near(badge->GetWorldCorners()[2], Vector3(640 + 300 - 5 + 20, 360 + 150 - 5 + 20, 0)));

  // Changes one axis and leaves the width at 600.
  panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 100);
  EXPECT_EQ(panel->GetRect().Size(), Vector2(600, 100));
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
  RectTransform* popup = UiBuilder::CreateElement("Popup", Root(), {0, 0}, {500, 300});
  popup->SetAnchors({0.5f, 1}, {0.5f, 1});
  popup->SetAnchoredPosition({0, -360});
  // A local position counts from the parent's centre, an anchored one from the anchor, here the
  // top edge 360 units higher. Local y 5000 is therefore anchored y 5000 - 360 = 4640.
  popup->GetTransform().SetLocalPosition({0, 5000, 0});  // parked
  EXPECT_EQ(popup->GetAnchoredPosition(), Vector2(0, 5000 - 360));
  popup->SetAnchoredPosition3D({0, 5000, 0});
  EXPECT_EQ(popup->GetAnchoredPosition3D(), Vector3(0, 5000, 0));
}

TEST_F(RectTransformTest, PivotSetsWhichPointTheAnchoredPositionPlaces) {
  RectTransform* bar = UiBuilder::CreateElement("Bar", Root(), {}, {140, 10});
  bar->SetPivot({0, 0.5f});
  EXPECT_EQ(bar->GetAnchoredPosition(), Vector2(0, 0));
  // The rectangle is given relative to the pivot. With the pivot at the middle of the left edge it
  // starts at x = 0 and reaches 5 units below and above.
  EXPECT_EQ(bar->GetRect(), (Rect{0, -5, 140, 10}));
}

TEST_F(RectTransformTest, ScreenPointToLocalPointMatchesOnOverlayAndCameraCanvases) {
  GameObject* cameraObject = GameObject::Create("UICamera");
  // The camera is moved and turned, so its canvas does not line up with the world axes and the
  // conversion has to use the camera's real pose.
  cameraObject->GetTransform().SetPositionAndRotation({100, -50, 30}, Quaternion::Euler(20, 40, 0));
  auto* camera = cameraObject->AddComponent<Camera>();
  Canvas* cameraCanvas = UiBuilder::CreateCanvas("BattleCanvas", 0, camera);
  ASSERT_EQ(cameraCanvas->EventCamera(), camera);

  RectTransform* overlayArea = UiBuilder::CreateElement("MoveTouchArea", Root(), {-300, -100}, {500, 400});
  RectTransform* cameraArea =
      UiBuilder::CreateElement("MoveTouchArea", &cameraCanvas->GetGameObject(), {-300, -100}, {500, 400});
  // The areas are centred on pixel (340, 260), so that point maps to (0, 0). Some points lie
  // outside the 500 x 400 area, such as (1279, 719), and still need a local point: the conversion
  // does not clip to the rectangle.
  const Vector2 points[] = {{640, 360}, {90, 60}, {340, 260}, {1279, 719}, {0, 0}};
  for (const Vector2& point : points) {
    auto overlay = RectTransformUtility::ScreenPointToLocalPointInRectangle(*overlayArea, point, nullptr);
    auto viaCamera = RectTransformUtility::ScreenPointToLocalPointInRectangle(*cameraArea, point, camera);
    ASSERT_TRUE(overlay && viaCamera);
    EXPECT_NEAR(overlay->x, point.x - 640 + 300, 1e-3);
    EXPECT_NEAR(overlay->y, point.y - 360 + 100, 1e-3);
    // The camera path goes through more float arithmetic, so it gets a wider tolerance than the
    // overlay one.
    EXPECT_NEAR(viaCamera->x, overlay->x, 0.05) << point.x << "," << point.y;
    EXPECT_NEAR(viaCamera->y, overlay->y, 0.05);
  }
  // The area's centre, mapped back to the screen through the camera.
  Vector3 center = cameraArea->GetTransform().Position();
  Vector2 screen = RectTransformUtility::WorldToScreenPoint(camera, center);
  EXPECT_NEAR(screen.x, 340, 0.05);
  EXPECT_NEAR(screen.y, 260, 0.05);
}

TEST_F(RectTransformTest, ScalerKeepsTheReferenceHeightOnOtherScreens) {
  struct Case {
    int width, height;
    Vector2 canvasSize;
    float scale;
  };
  // The scale is the screen height over 720, and the canvas width is the screen width divided by
  // it: 1024 / (768 / 720) = 960, and 2400 / 1.5 = 1600.
  const Case cases[] = {
      {1280, 720, {1280, 720}, 1.0f},
      {1920, 1080, {1280, 720}, 1.5f},
      {1024, 768, {960, 720}, 768.0f / 720.0f},  // 4:3 keeps 720 units of height
      {2400, 1080, {1600, 720}, 1.5f},           // a long phone
  };
  for (const Case& c : cases) {
    Screen::SetResolution(c.width, c.height);
    // Brings the canvas up to date with the new resolution at once, as no step runs in this loop.
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(canvas->GetScaleFactor(), c.scale, 1e-5);
    EXPECT_NEAR(canvas->GetSize().x, c.canvasSize.x, 1e-2);
    EXPECT_NEAR(canvas->GetSize().y, c.canvasSize.y, 1e-2);
    // The canvas still covers the whole screen.
    auto corners = canvas->GetComponent<RectTransform>()->GetWorldCorners();
    EXPECT_TRUE(Near(corners[0], {0, 0, 0}));
    EXPECT_TRUE(Near(corners[2], Vector3(static_cast<float>(c.width), static_cast<float>(c.height), 0)));
  }
  // At 0 the scaler matches the width: the scale becomes 1024 / 1280 = 0.8 and the canvas stays
  // 1280 units wide.
  canvas->GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(0);
  Screen::SetResolution(1024, 768);
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(canvas->GetSize().x, 1280, 1e-2);
}

TEST_F(RectTransformTest, EdgeOnRectangleHasNoLocalPoint) {
  RectTransform* rect = UiBuilder::CreateElement("Flat", Root());
  // Turned by 90 degrees about x, the plane runs along the viewing direction, so the ray through
  // the screen point has no single crossing with it.
  rect->GetTransform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {640, 360}, nullptr));
}

}  // namespace
