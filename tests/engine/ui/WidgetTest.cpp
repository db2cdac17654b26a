/*
 * Exercises the UI driver, input fields, toggles and click listeners on canvases built in code.
 * Driver tests name an element by the slash-separated path of its objects. Taps and presses become
 * queued input that reaches the widgets in the next simulation step, while typed text takes effect
 * inside the call. Outcomes are read from the fixture's name lists, from widget state or from
 * captured warnings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDriver.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class UiDriverTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    canvas = UiBuilder::CreateCanvas("Canvas");
    panel = UiBuilder::CreateElement("Panel", &canvas->GetGameObject(), {}, {800, 600});
    MakeButton("Button", &panel->GetGameObject(), {-200, 0});
    MakeButton("OtherButton", &panel->GetGameObject(), {200, 0});
  }

  Canvas* canvas = nullptr;
  RectTransform* panel = nullptr;
  UiDriver driver;
};

TEST_F(UiDriverTest, TapByPathGoesThroughTheRoutingInTheNextInputPhase) {
  EXPECT_TRUE(driver.Tap("Canvas/Panel/Button"));
  EXPECT_THAT(clicks, IsEmpty());  // queued like a finger
  sim.Step();
  EXPECT_THAT(clicks, ElementsAre("Button"));
}

TEST_F(UiDriverTest, CoveredElementIsReportedAndTheCoverTakesTheTouch) {
  LogCapture log;
  // The popup is a later child of the same canvas as the panel, and at 1280 by 720 it covers both
  // buttons. Tap returns false because the named button would not receive the touch, yet the touch
  // is still injected, which is why the popup clicks.
  MakeButton("Popup", &canvas->GetGameObject(), {0, 0}, {1280, 720});
  EXPECT_FALSE(driver.Tap("Canvas/Panel/Button"));
  sim.Step();
  EXPECT_THAT(clicks, ElementsAre("Popup"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Canvas/Panel/Button is covered by Popup"));
}

TEST_F(UiDriverTest, UnknownPathInjectsNothing) {
  LogCapture log;
  EXPECT_EQ(UiDriver::FindByPath("Canvas/Panel/Missing"), nullptr);
  EXPECT_FALSE(driver.Tap("Canvas/Panel/Missing"));
  // The queue is checked directly, without a step, so a touch queued at some fallback position
  // would show up here.
  EXPECT_EQ(Input().QueuedCount(), 0u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no element on a canvas at Canvas/Panel/Missing"));
}

TEST_F(UiDriverTest, PathFindsTheRootThatHoldsIt) {
  // Two roots now share the name in the first path segment. The search must go on past the first
  // canvas, which has no Menu child, while the bare root name still yields the canvas made in
  // SetUp.
  Canvas* second = UiBuilder::CreateCanvas("Canvas", 3);
  RectTransform* menu = UiBuilder::CreateElement("Menu", &second->GetGameObject());
  EXPECT_EQ(UiDriver::FindByPath("Canvas/Menu"), &menu->GetGameObject());
  EXPECT_EQ(UiDriver::FindByPath("Canvas"), &canvas->GetGameObject());
}

TEST_F(UiDriverTest, PressMoveAndReleaseDriveADrag) {
  MakeTouchArea("Pad", &panel->GetGameObject(), {0, -250}, {300, 100});
  // The 7 is the pointer id, and it comes back at the end of each event name. Press, move and
  // release are queued together, and one step delivers them in call order.
  EXPECT_TRUE(driver.Press("Canvas/Panel/Pad", 7));
  driver.MoveTo({700, 140}, 7);
  driver.Release(7);
  sim.Step();
  EXPECT_THAT(events, ElementsAre("Pad:down:7", "Pad:drag:7", "Pad:up:7"));
}

TEST_F(UiDriverTest, TypeTextEndsTheEditWithTheText) {
  auto* field = UiBuilder::Create<Image>("InputField", &panel->GetGameObject(), {0, 200}, {300, 60})
                    ->GetGameObject()
                    .AddComponent<InputField>();
  std::vector<std::string> ended;
  field->OnEndEdit().AddListener([&](const std::string& text) { ended.push_back(text); });
  EXPECT_TRUE(driver.TypeText("Canvas/Panel/InputField", "탱크왕"));
  // No step lies between the call and this check, so TypeText must focus the field, enter the text
  // and end the edit before it returns.
  EXPECT_THAT(ended, ElementsAre("탱크왕"));
  EXPECT_FALSE(field->IsFocused());

  // A field that is not interactable refuses the text: the call returns false and the earlier text
  // stays.
  field->SetInteractable(false);
  LogCapture log;
  EXPECT_FALSE(driver.TypeText("Canvas/Panel/InputField", "x"));
  EXPECT_EQ(field->GetText(), "탱크왕");
}

class WidgetTest : public uitest::UiFixture {
 protected:
  // Runs after the base fixture is constructed and before the test body, so the tests can parent
  // widgets to it at once.
  Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
};

TEST_F(WidgetTest, InputFieldCutsAtTheCharacterLimitAndShowsThePlaceholderOnlyWhenEmpty) {
  auto* field = UiBuilder::Create<Image>("NickName", &canvas->GetGameObject())
                    ->GetGameObject()
                    .AddComponent<InputField>();
  auto* label = UiBuilder::Create<Text>("Text", &field->GetGameObject());
  auto* placeholder = UiBuilder::Create<Text>("Placeholder", &field->GetGameObject());
  field->SetTextComponent(label);
  field->SetPlaceholder(placeholder);
  placeholder->SetText("OldNick");
  std::vector<std::string> changes;
  field->OnValueChanged().AddListener([&](const std::string& text) { changes.push_back(text); });

  EXPECT_TRUE(placeholder->IsEnabled());
  // The limit counts characters, not bytes: the four Hangul syllables that remain take twelve
  // bytes in UTF-8.
  field->SetCharacterLimit(4);
  field->SetText("탱크왕자님");  // five characters, fifteen bytes
  EXPECT_EQ(field->GetText(), "탱크왕자");
  EXPECT_EQ(label->GetText(), "탱크왕자");
  EXPECT_FALSE(placeholder->IsEnabled());
  field->SetText("탱크왕자");  // unchanged: no notice
  EXPECT_THAT(changes, ElementsAre("탱크왕자"));
  field->SetText("");
  EXPECT_TRUE(placeholder->IsEnabled());
}

TEST_F(WidgetTest, InputFieldFocusesOnTapAndSubmitsOnReturn) {
  auto* field =
      UiBuilder::Create<Image>("Field", &canvas->GetGameObject())->GetGameObject().AddComponent<InputField>();
  std::vector<std::string> order;
  field->OnSubmit().AddListener([&](const std::string& t) { order.push_back("submit:" + t); });
  field->OnEndEdit().AddListener([&](const std::string& t) { order.push_back("end:" + t); });
  field->Submit();  // not focused yet
  EXPECT_THAT(order, IsEmpty());
  Tap({640, 360});
  EXPECT_TRUE(field->IsFocused());
  field->SetText("abc");
  field->Submit();
  // The submit notice must come before the end notice, and both carry the text as it stood at the
  // Return key.
  EXPECT_THAT(order, ElementsAre("submit:abc", "end:abc"));
}

TEST_F(WidgetTest, ToggleFlipsOnTapAndShowsItsCheckMark) {
  auto* toggle =
      UiBuilder::Create<Image>("BgmButton", &canvas->GetGameObject())->GetGameObject().AddComponent<Toggle>();
  // The mark is 10 by 10 at the toggle's centre, so a tap 20 units off centre lands on the
  // toggle's own image and not on the mark.
  auto* mark = UiBuilder::Create<Image>("On", &toggle->GetGameObject(), {}, {10, 10});
  toggle->SetCheckMark(mark);
  std::vector<bool> heard;
  toggle->OnValueChanged().AddListener([&](bool on) { heard.push_back(on); });
  EXPECT_FLOAT_EQ(mark->GetAlpha(), 0);
  Tap({640, 340});
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_FLOAT_EQ(mark->GetAlpha(), 1);
  // Switching off silently leaves the list at its single true. If the tap below still got through,
  // it would turn the toggle on and add a second entry, and both checks would notice.
  toggle->SetIsOnWithoutNotify(false);
  toggle->SetInteractable(false);
  Tap({640, 340});
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_THAT(heard, ElementsAre(true));
}

TEST_F(WidgetTest, ListenerBoundToAnOwnerIsDroppedOnceTheOwnerDies) {
  Button* button = MakeButton("Close", &canvas->GetGameObject(), {0, 0});
  GameObject* screen = GameObject::Create("Screen");
  int runs = 0;
  button->OnClick().AddListener(screen, [&] { ++runs; });
  Tap({640, 360});
  // The destruction is completed by the step, so the second tap meets a dead owner. The listener
  // captures only the counter, so a wrong extra run shows as 2.
  Destroy(screen);
  sim.Step();
  Tap({640, 360});
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(button->OnClick().ListenerCount(), 1u);  // the fixture's own listener stays
}

TEST_F(WidgetTest, ListenerRemovedDuringTheEventDoesNotRun) {
  Button* button = MakeButton("Ok", &canvas->GetGameObject(), {0, 0});
  int second = 0;
  // Declared ahead of both listeners because the first one captures it by reference. The real id
  // is known only after the second AddListener returns, which is still before the tap.
  int secondId = 0;
  button->OnClick().AddListener([&] { button->OnClick().RemoveListener(secondId); });
  secondId = button->OnClick().AddListener([&] { ++second; });
  Tap({640, 360});
  EXPECT_EQ(second, 0);
}

}  // namespace
