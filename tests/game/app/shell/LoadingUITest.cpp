/*
 * Checks the loading overlay's animated label and its hold on touches. The fixture builds the
 * dialogs, the tests reach the overlay through its static instance, and NextLabel steps frames
 * until the label's text changes. Successive calls therefore trace the animation one text at a
 * time.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/shell/LoadingUIController.h"
#include "game/app/shell/PanelBuilder.h"
#include "tests/game/app/shell/ShellFixture.h"

namespace {

constexpr const char* kLabel = "DialogCanvas/LoadingUI/LoadingText";

class LoadingUITest : public shelltest::ShellTest {
 protected:
  LoadingUITest() { BuildDialogs(); }
  LoadingUIController* Overlay() { return LoadingUIController::_instance; }

  // Steps until the label changes; the new text, or "<unchanged>" within a second.
  std::string NextLabel() {
    std::string before = TextAt(kLabel);
    // Sixty frames are one second, more than three times the 0.3 seconds between two texts, so
    // running out means the animation stands still.
    bool changed = sim.StepUntil([&] { return TextAt(kLabel) != before; }, 60);
    return changed ? TextAt(kLabel) : "<unchanged>";
  }
};

TEST_F(LoadingUITest, TheLabelCyclesThroughZeroToThreeStopsEveryThreeTenths) {
  Overlay()->SetOnOffLoadingUI(true);
  float started = engine::Time::Elapsed();
  EXPECT_EQ(NextLabel(), "LOADING.");
  EXPECT_NEAR(engine::Time::Elapsed() - started, 0.3f, 0.02f);
  EXPECT_EQ(NextLabel(), "LOADING..");
  EXPECT_EQ(NextLabel(), "LOADING...");
  // After three stops the count wraps to none, which gives a cycle of four texts.
  EXPECT_EQ(NextLabel(), "LOADING");
  EXPECT_EQ(NextLabel(), "LOADING.");
}

TEST_F(LoadingUITest, TheCountGoesOnFromWhereItStoppedWhenShownAgain) {
  Overlay()->SetOnOffLoadingUI(true);
  NextLabel();
  EXPECT_EQ(NextLabel(), "LOADING..");
  Overlay()->SetOnOffLoadingUI(false);
  EXPECT_EQ(NextLabel(), "<unchanged>");  // it animates only while shown
  Overlay()->SetOnOffLoadingUI(true);
  // The second spent hidden did not advance the count: it stood at two stops and goes on to three.
  EXPECT_EQ(NextLabel(), "LOADING...");
}

TEST_F(LoadingUITest, TheShownOverlayTakesTheTouchesMeantForTheScreenBelow) {
  // Created after the dialogs and still beneath the overlay, so creation order does not decide
  // which canvas gets the touch.
  engine::Canvas* lobby = engine::UiBuilder::CreateCanvas("LobbyCanvas");
  int clicks = 0;
  PanelBuilder::CreateButton("PlayButton", &lobby->GetGameObject(), {0, 0})->OnClick().AddListener([&] {
    ++clicks;
  });
  Overlay()->SetOnOffLoadingUI(true);
  EXPECT_FALSE(Tap("LobbyCanvas/PlayButton"));
  EXPECT_EQ(clicks, 0);
  Overlay()->SetOnOffLoadingUI(false);
  EXPECT_TRUE(Tap("LobbyCanvas/PlayButton"));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
