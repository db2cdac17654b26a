/*
 * Checks which element receives a touch and which events follow from it. Buttons and touch areas
 * from the fixture write to the clicks and events lists, pointer input is injected into the UI
 * event system, and the world is stepped before the lists are compared. ElementsAre also compares
 * order, so the lists prove the sequence of events as well as their targets. The screen is 1280 x
 * 720, which puts canvas position (0, 0) at pixel (640, 360).
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRaycaster.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class PointerRoutingTest : public uitest::UiFixture {};

TEST_F(PointerRoutingTest, HigherSortingOrderTakesTheTouchWhateverWasMadeFirst) {
  // Popups is made first on purpose: if creation order decided, the later Lobby would take the
  // tap.
  Canvas* popups = UiBuilder::CreateCanvas("Popups", 10);
  Canvas* lobby = UiBuilder::CreateCanvas("Lobby", 0);
  MakeButton("OkButton", &popups->GetGameObject(), {0, 0});
  MakeButton("PlayButton", &lobby->GetGameObject(), {0, 0});
  Tap({640, 360});
  EXPECT_THAT(clicks, ElementsAre("OkButton"));

  // Now below Lobby's order of 0, so the same tap has to reach the other button. The clicks list
  // keeps growing, which is why the first entry is still expected.
  popups->SetSortingOrder(-1);
  Tap({640, 360});
  EXPECT_THAT(clicks, ElementsAre("OkButton", "PlayButton"));
}

TEST_F(PointerRoutingTest, NestedCanvasOverridingSortingDrawsAboveItsParentsSiblings) {
  Canvas* lobby = UiBuilder::CreateCanvas("Lobby", 0);
  RectTransform* moneyBar =
      UiBuilder::CreateElement("MoneyUIAnchor", &lobby->GetGameObject(), {}, {400, 200});
  // At first this canvas does not override sorting, so it sorts with Lobby at 0, under Shop's 5.
  // With the override and an order of 6 it rises above Shop, though its parent stays below.
  auto* moneyCanvas = moneyBar->GetGameObject().AddComponent<Canvas>();
  MakeButton("MoreRubyButton", &moneyBar->GetGameObject(), {0, 0});
  Canvas* shop = UiBuilder::CreateCanvas("Shop", 5);
  MakeButton("ShopBackground", &shop->GetGameObject(), {0, 0}, {1280, 720});

  Tap({640, 360});
  EXPECT_THAT(clicks, ElementsAre("ShopBackground"));  // a nested canvas keeps its parent's order
  moneyCanvas->SetOverrideSorting(true);
  moneyCanvas->SetSortingOrder(6);
  Tap({640, 360});
  EXPECT_THAT(clicks, ElementsAre("ShopBackground", "MoreRubyButton"));
}

TEST_F(PointerRoutingTest, LaterSiblingIsOnTopAndChildrenAboveTheirParents) {
  Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
  Button* first = MakeButton("First", &canvas->GetGameObject(), {0, 0});
  // In pixels, First spans x 540 to 740, Second 590 to 790 and FirstChild 530 to 590. They overlap
  // in pairs, so each tap below tells two candidates apart.
  MakeButton("Second", &canvas->GetGameObject(), {50, 0});
  MakeButton("FirstChild", &first->GetGameObject(), {-80, 0}, {60, 60});

  Tap({640, 360});
  // x = 560 lies left of Second, so this tap decides between First and its child, and the child
  // wins.
  Tap({640 - 80, 360});
  EXPECT_THAT(clicks, ElementsAre("Second", "FirstChild"));

  first->GetTransform().SetAsLastSibling();
  Tap({640, 360});
  EXPECT_THAT(clicks, ElementsAre("Second", "FirstChild", "First"));
  // x = 770 is past First's right edge at 740, so Second still gets the tap although First is now
  // on top.
  Tap({640 + 130, 360});  // only Second reaches there
  EXPECT_EQ(clicks.back(), "Second");
}

TEST_F(PointerRoutingTest, TwoPointersOnTwoAreasAreRoutedIndependently) {
  Canvas* canvas = UiBuilder::CreateCanvas("BattleCanvas");
  // The areas cover x 20 to 620 and 660 to 1260, so the two presses at 300 and 1000 land in
  // different ones.
  MakeTouchArea("MoveTouchArea", &canvas->GetGameObject(), {-320, 0}, {600, 700});
  MakeTouchArea("WeaponTouchArea", &canvas->GetGameObject(), {320, 0}, {600, 700});

  Input().InjectPointerDown(0, {300, 300});
  Input().InjectPointerDown(1, {1000, 300});
  sim.Step();
  // Pointer 1 moves before pointer 0, and the expected list has the drags in that order: events
  // keep the order of injection, not that of pointer ids.
  Input().InjectPointerMove(1, {1050, 340});
  Input().InjectPointerMove(0, {200, 250});
  sim.Step();
  // x = 700 is inside WeaponTouchArea, yet the event goes to the area where pointer 0 was pressed.
  Input().InjectPointerMove(0, {700, 250});  // a drag keeps its area even across the other one
  Input().InjectPointerUp(1, {1050, 340});
  sim.Step();
  Input().InjectPointerUp(0, {700, 250});
  sim.Step();
  EXPECT_THAT(events, ElementsAre("MoveTouchArea:down:0", "WeaponTouchArea:down:1", "WeaponTouchArea:drag:1",
                                  "MoveTouchArea:drag:0", "MoveTouchArea:drag:0", "WeaponTouchArea:up:1",
                                  "MoveTouchArea:up:0"));
}

TEST_F(PointerRoutingTest, DragEventsCarryPositionAndDelta) {
  Canvas* canvas = UiBuilder::CreateCanvas("BattleCanvas");
  EventTrigger* area = MakeTouchArea("MoveTouchArea", &canvas->GetGameObject(), {0, 0}, {600, 600});
  std::vector<Vector2> deltas;
  // This listener is added beside the recording ones from MakeTouchArea and keeps the deltas. The
  // press position must stay at the first touch for the whole drag.
  area->On(EventTriggerType::Drag).AddListener([&](PointerEventData& data) {
    deltas.push_back(data.delta);
    EXPECT_EQ(data.pressPosition, Vector2(640, 360));
  });
  Input().InjectPointerDown(3, {640, 360});
  Input().InjectPointerMove(3, {644, 360});  // under the drag threshold: no drag yet
  Input().InjectPointerMove(3, {660, 360});
  Input().InjectPointerMove(3, {660, 400});
  sim.Step();
  // The first delta is 660 - 644 = 16, counted from the previous move and not from the press at
  // 640. The 4 pixels moved below the threshold are not added later.
  EXPECT_THAT(deltas, ElementsAre(Vector2(16, 0), Vector2(0, 40)));
}

TEST_F(PointerRoutingTest, BlockingCanvasGroupStopsTouchesReachingWhatIsBelow) {
  Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
  MakeButton("MenuButton", &canvas->GetGameObject(), {0, 0});
  // Made after the button and as large as the screen, so it lies on top and catches the tap.
  auto* hint = UiBuilder::Create<Image>("BgImage", &canvas->GetGameObject(), {}, {1280, 720});
  auto* group = hint->GetGameObject().AddComponent<CanvasGroup>();
  hint->SetColor(Color::Clear());  // invisible still blocks

  Tap({640, 360});
  EXPECT_THAT(clicks, IsEmpty());
  // The group takes its image out of the hit test, so the same tap falls through to the button.
  group->SetBlocksRaycasts(false);
  Tap({640, 360});
  EXPECT_THAT(clicks, ElementsAre("MenuButton"));
}

TEST_F(PointerRoutingTest, NonInteractableGroupSwallowsTheTapWithoutAClick) {
  Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
  RectTransform* panel = UiBuilder::CreateElement("Panel", &canvas->GetGameObject(), {}, {800, 600});
  auto* group = panel->GetGameObject().AddComponent<CanvasGroup>();
  Button* button = MakeButton("Button", &panel->GetGameObject(), {0, 0});
  // A click needs both the group and the button to be interactable. The three taps try group off,
  // then button off, then both on.
  group->SetInteractable(false);
  Tap({640, 360});
  EXPECT_THAT(clicks, IsEmpty());
  group->SetInteractable(true);
  button->SetInteractable(false);
  Tap({640, 360});
  EXPECT_THAT(clicks, IsEmpty());
  button->SetInteractable(true);
  Tap({640, 360});
  EXPECT_THAT(clicks, ElementsAre("Button"));
}

TEST_F(PointerRoutingTest, ReleaseAwayFromTheButtonIsNoClick) {
  Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
  MakeButton("Button", &canvas->GetGameObject(), {0, 0});
  Input().InjectPointerDown(1, {640, 360});
  // The button covers x 540 to 740 and y 310 to 410, so the release is well outside the element
  // that was pressed.
  Input().InjectPointerUp(1, {100, 100});
  sim.Step();
  EXPECT_THAT(clicks, IsEmpty());
}

TEST_F(PointerRoutingTest, DisabledCanvasAndInactiveElementsTakeNoTouch) {
  Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
  Button* button = MakeButton("Button", &canvas->GetGameObject(), {0, 0});
  canvas->SetEnabled(false);
  // Asks the raycaster directly, without injecting input. Each of the three obstacles is set and,
  // for the first two, undone before the next, so each null has a single cause.
  EXPECT_EQ(UiRaycaster::Topmost(sim.World(), {640, 360}), nullptr);
  canvas->SetEnabled(true);
  button->GetGameObject().SetActive(false);
  EXPECT_EQ(UiRaycaster::Topmost(sim.World(), {640, 360}), nullptr);
  button->GetGameObject().SetActive(true);
  // The hit test goes by the image, so clearing its flag hides the button from touches although
  // the Button itself is untouched.
  button->GetComponent<Image>()->SetRaycastTarget(false);
  EXPECT_EQ(UiRaycaster::Topmost(sim.World(), {640, 360}), nullptr);
}

TEST_F(PointerRoutingTest, HandlerThatDestroysItsObjectEndsTheRoutingCleanly) {
  Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
  EventTrigger* area = MakeTouchArea("Area", &canvas->GetGameObject(), {0, 0}, {400, 400});
  // MakeTouchArea added its recording listener first, so the down event is noted before this one
  // destroys the area.
  area->On(EventTriggerType::PointerDown).AddListener([&](PointerEventData&) {
    Destroy(&area->GetGameObject());
  });
  Input().InjectPointerDown(1, {640, 360});
  sim.Step();
  // The pressed object is gone by now. Neither the move nor the release may reach it, yet the
  // release must still clear the pointer's held state.
  Input().InjectPointerMove(1, {700, 400});
  Input().InjectPointerUp(1, {700, 400});
  sim.Step();
  EXPECT_THAT(events, ElementsAre("Area:down:1"));
  EXPECT_FALSE(Input().Router().IsPointerDown(1));
}

TEST_F(PointerRoutingTest, SecondDownOnAHeldPointerReleasesTheFirst) {
  // Must exist before the input is injected, so that it catches the warning.
  LogCapture log;
  Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
  MakeTouchArea("Area", &canvas->GetGameObject(), {0, 0}, {400, 400});
  Input().InjectPointerDown(1, {640, 360});
  Input().InjectPointerDown(1, {650, 360});
  sim.Step();
  // The second press first closes the earlier one with an up event, so the downs and ups the area
  // sees stay paired.
  EXPECT_THAT(events, ElementsAre("Area:down:1", "Area:up:1", "Area:down:1"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "pointer 1 went down twice"));
}

TEST_F(PointerRoutingTest, DisabledEventSystemDropsEventsAndCancelsHeldPointers) {
  Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
  MakeTouchArea("Area", &canvas->GetGameObject(), {0, 0}, {400, 400});
  Input().InjectPointerDown(1, {640, 360});
  sim.Step();
  // Pointer 1 is held at this point, so disabling ends its press with an up event. The press of
  // pointer 2 that follows is dropped.
  Input().SetEnabled(false);
  Input().InjectPointerDown(2, {640, 360});
  sim.Step();
  EXPECT_THAT(events, ElementsAre("Area:down:1", "Area:up:1"));
  Input().SetEnabled(true);
  Input().InjectPointerUp(1, {640, 360});  // already cancelled
  sim.Step();
  // The late release finds no press to end, so the area does not get a second up event.
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(PointerRoutingTest, EventSystemSurvivesSceneLoadsAndRoutesTheNewScene) {
  // Kept to compare addresses after the load: the event system has to be the same object, not a
  // new one made for the scene.
  UiEventSystem* system = &Input();
  // The builder runs when the scene is loaded, and captures this so that its button reports to the
  // fixture's clicks list.
  sim.World().Scenes().Register("MenuScene_Photon", [this] {
    Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
    MakeButton("PlayButton", &canvas->GetGameObject(), {0, 0});
  });
  sim.World().Scenes().LoadScene("MenuScene_Photon");
  sim.Step();
  EXPECT_EQ(&Input(), system);
  Tap({640, 360});
  EXPECT_THAT(clicks, ElementsAre("PlayButton"));
}

}  // namespace

namespace {

TEST_F(PointerRoutingTest, FingersFromTheInputServiceAreRoutedInTheSameFrame) {
  Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
  MakeButton("Play", &canvas->GetGameObject(), {0, 0});
  Input();  // the event system listens to the input service from its creation
  // The engine:: prefix is needed, because plain Input names the fixture's method inside a test.
  auto& fingers = engine::Input::Current();
  fingers.TouchDown(3, {640, 360});
  fingers.TouchUp(3, {640, 360});
  // A finger that goes down and up between two steps must still give a click, and this one step
  // has to carry it from the input service to the button.
  sim.Step();
  EXPECT_THAT(clicks, ElementsAre("Play"));
}

}  // namespace
