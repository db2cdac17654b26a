/*
 * Drives a vertical scroll view by injected drags and by direct changes to its content, then
 * checks the content's offset and what the listeners heard. The fixture builds the view and stores
 * each reported vertical position in heard. Scroll offsets run from 0 at the top to 700 at the
 * end, the list's 1000 less the view's 300, while the normalized position runs the other way, from
 * 1 to 0.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using testing::IsEmpty;

namespace {

// A 400 x 300 view over a 400 x 1000 list whose top starts at the view's top.
class ScrollRectTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
    auto* view = UiBuilder::Create<Image>("ScrollView", &canvas->GetGameObject(), {}, {400, 300});
    scroll = view->GetGameObject().AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    content = UiBuilder::CreateElement("Content", &view->GetGameObject(), {}, {400, 1000});
    // With anchor and pivot both at the top centre, the content's anchored y is the distance
    // scrolled, which the tests read directly.
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    scroll->OnValueChanged().AddListener([this](Vector2 position) { heard.push_back(position.y); });
  }

  // Goes to the target in two moves and then steps once, so the whole drag falls into one frame.
  // With release false, pointer 1 stays down and the caller has to inject the up.
  void Drag(Vector2 from, Vector2 to, bool release = true) {
    Input().InjectPointerDown(1, from);
    Input().InjectPointerMove(1, {from.x, (from.y + to.y) / 2});
    Input().InjectPointerMove(1, to);
    if (release) Input().InjectPointerUp(1, to);
    sim.Step();
  }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  std::vector<float> heard;
};

TEST_F(ScrollRectTest, DragMovesTheContentAndListenersHearTheNewPosition) {
  EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1);  // at the top
  sim.Step();
  // Setting up the view and its content is not reported as a scroll.
  EXPECT_THAT(heard, IsEmpty());

  Drag({640, 300}, {640, 650});  // finger up by 350: the list moves towards its end
  EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 350);
  EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 1 - 350.0f / 700.0f, 1e-5);
  // Two moves in one frame give a single notification, with the final position.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_NEAR(heard.back(), 0.5f, 1e-5);
}

TEST_F(ScrollRectTest, ElasticContentGoesPastItsEndWhileDraggedAndSpringsBack) {
  scroll->SetVerticalNormalizedPosition(0);  // at the bottom
  sim.Step();
  EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 700);

  Drag({640, 250}, {640, 400}, false);  // 150 past the end
  EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 850);
  // The normalized position is not clamped here: 1 - 850 / 700 is about -0.21.
  EXPECT_LT(heard.back(), 0);
  EXPECT_TRUE(scroll->IsDragging());

  Input().InjectPointerUp(1, {640, 400});
  // A single step after the release is enough to bring the content back to its end.
  sim.Step();
  EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 700);
  EXPECT_FLOAT_EQ(heard.back(), 0);
}

TEST_F(ScrollRectTest, ClampedContentNeverLeavesItsEnds) {
  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  // The finger goes down by 200, which would put the offset at -200; clamped movement holds it at
  // 0 even during the drag.
  Drag({640, 400}, {640, 200}, false);  // pulling the top down
  EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 0);
}

TEST_F(ScrollRectTest, DraggingFromARowButtonScrollsInsteadOfClicking) {
  Button* row = MakeButton("Row", &content->GetGameObject(), {0, -50}, {400, 64});
  // The row's centre now hangs 50 below the list's top. The view's top is at pixel 360 + 150 =
  // 510, so the row is centred on y = 460, where the drag and the tap begin.
  row->GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
  Drag({640, 460}, {640, 560});
  EXPECT_THAT(clicks, IsEmpty());
  EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 100);

  // Undoes the scroll of 100, so that the row is under the tap again.
  content->SetAnchoredPosition({0, 0});
  Tap({640, 460});
  EXPECT_THAT(clicks, testing::ElementsAre("Row"));
}

TEST_F(ScrollRectTest, MovingOrResizingTheContentFromCodeIsHeardToo) {
  sim.Step();
  // The list is now 3205 units long. It stays at its top, so listeners hear 1 again: a change of
  // size is reported even when the position keeps its value.
  content->SetSizeDelta({400, 64 * 50 + 5});
  sim.Step();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_FLOAT_EQ(heard.back(), 1);
  content->SetAnchoredPosition({0, 413});
  sim.Step();
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(ScrollRectTest, ContentSmallerThanTheViewStaysAtTheTop) {
  // At 200 units the list is shorter than the 300-unit view, so there is no range to scroll and a
  // released drag ends back at 0.
  content->SetSizeDelta({400, 200});
  Drag({640, 300}, {640, 400});
  EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 0);
}

}  // namespace
