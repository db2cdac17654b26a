/*
 * Pins down how the shell's dialogs open and close, mostly by way of the message popup. Opening
 * moves a panel from its parked position into view and pushes a back key handler; closing marks it
 * as not shown at once, but hides and parks it a quarter second later. A tapped button closes the
 * popup first and then runs its action. The tests step simulated time across that delay and read
 * position, active flag and handler stack. The loading overlay has no such delay.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/app/shell/AndroidBackButtonManager.h"
#include "game/app/shell/AudioManager.h"
#include "game/app/shell/LoadingUIController.h"
#include "game/app/shell/NetworkErrorPopupUIController.h"
#include "game/app/shell/PopupUIController.h"
#include "tests/game/app/shell/ShellFixture.h"

using engine::LogLevel;

namespace {

constexpr const char* kPopup = "DialogCanvas/PopupUI";

class PanelTest : public shelltest::ShellTest {
 protected:
  PanelTest() {
    LoadKorean();
    BuildDialogs();
  }
  PopupUIController* Popup() const { return PopupUIController::_instance; }
  engine::Vector3 PopupPosition() const { return Popup()->GetTransform().LocalPosition(); }
  size_t StackSize() const {
    return AndroidBackButtonManager::GetSharedInstance()->GetBackButtonEventList().size();
  }
  int SoundsPlaying() const {
    return AudioManager::GetSharedInstance()->GetComponent<engine::AudioSource>()->OneShotCount();
  }
  // Leaves the popup in its one-button form with the back key set to close. The action may be null
  // when a test has no use for it.
  void OpenOneButton(Action ok) {
    Popup()->SetOnPopupWithLocal("Pop_Update_Title", "Pop_Update_Text", "Button_Update", std::move(ok));
  }
};

TEST_F(PanelTest, EveryDialogStartsHiddenAndParked) {
  EXPECT_FALSE(ActiveAt(kPopup));
  // Hidden panels are also moved far off the screen, the popups to 5000 and the overlay to 6000.
  EXPECT_EQ(PopupPosition().y, 5000.0f);
  EXPECT_FALSE(ActiveAt("DialogCanvas/NetworkErrorPopupUI"));
  EXPECT_EQ(NetworkErrorPopupUIController::_instance->GetTransform().LocalPosition().y, 5000.0f);
  EXPECT_FALSE(ActiveAt("DialogCanvas/LoadingUI"));
  EXPECT_EQ(LoadingUIController::_instance->GetTransform().LocalPosition().y, 6000.0f);
  EXPECT_EQ(StackSize(), 0u);
}

TEST_F(PanelTest, APanelHidesAQuarterSecondAfterItCloses) {
  OpenOneButton(nullptr);
  EXPECT_TRUE(ActiveAt(kPopup));
  EXPECT_EQ(PopupPosition().y, 0.0f);
  Popup()->CloseUI();
  // 0.2 s is still inside the quarter second; the further 0.06 s makes 0.26 s and passes it.
  sim.StepSeconds(0.2f);
  EXPECT_TRUE(ActiveAt(kPopup));
  sim.StepSeconds(0.06f);
  EXPECT_FALSE(ActiveAt(kPopup));
  EXPECT_EQ(PopupPosition().y, 5000.0f);
}

TEST_F(PanelTest, OpeningDuringTheCloseCancelsTheHide) {
  OpenOneButton(nullptr);
  Popup()->CloseUI();
  sim.StepSeconds(0.1f);
  OpenOneButton(nullptr);
  // Runs far beyond the moment at which the first close would have hidden the panel, so a hide
  // left pending would show up here.
  sim.StepSeconds(0.5f);
  EXPECT_TRUE(ActiveAt(kPopup));
  EXPECT_EQ(PopupPosition().y, 0.0f);
  EXPECT_TRUE(Popup()->IsPanelShown());
}

TEST_F(PanelTest, ClosingAHiddenPanelChangesNothing) {
  log.Clear();
  Popup()->CloseUI();
  sim.Step();
  EXPECT_FALSE(ActiveAt(kPopup));
  // Still at the parked height, so closing a hidden panel neither moves nor reactivates it.
  EXPECT_EQ(PopupPosition().y, 5000.0f);
  EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
}

TEST_F(PanelTest, OneButtonFormCentresOkAndRunsItsActionAfterClosing) {
  int runs = 0;
  // Starts as true, so a false at the end proves that the action ran and found the popup already
  // closed. An action can therefore open the same popup again.
  bool shownWhenRun = true;
  OpenOneButton([&] {
    ++runs;
    shownWhenRun = Popup()->IsPanelShown();
  });
  EXPECT_EQ(TextAt("DialogCanvas/PopupUI/TitleText"), Text("Pop_Update_Title"));
  EXPECT_EQ(TextAt("DialogCanvas/PopupUI/ScriptText"), Text("Pop_Update_Text"));
  EXPECT_EQ(TextAt("DialogCanvas/PopupUI/OkButton/Text"), Text("Button_Update"));
  EXPECT_FALSE(ActiveAt("DialogCanvas/PopupUI/CancelButton"));
  EXPECT_FALSE(ActiveAt("DialogCanvas/PopupUI/CloseButton"));
  auto* ok = At("DialogCanvas/PopupUI/OkButton")->GetComponent<engine::RectTransform>();
  auto* anchor = At("DialogCanvas/PopupUI/SingleButtonAnchor")->GetComponent<engine::RectTransform>();
  // OK borrows its x from the anchor, so moving the anchor in the layout moves the button along.
  EXPECT_EQ(ok->GetAnchoredPosition().x, anchor->GetAnchoredPosition().x);
  EXPECT_EQ(SoundsPlaying(), 1);  // the popup sound

  ASSERT_TRUE(Tap("DialogCanvas/PopupUI/OkButton"));
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(shownWhenRun);
  EXPECT_EQ(SoundsPlaying(), 2);  // and the button sound
  EXPECT_EQ(StackSize(), 0u);
}

TEST_F(PanelTest, TwoButtonFormPutsOkBackAndRunsOnlyTheTappedAction) {
  // The one-button form comes first because it moves OK to the centre; the two-button form has to
  // bring it back to -170.
  OpenOneButton(nullptr);
  std::vector<std::string> runs;
  Popup()->SetOnPopupWithLocal(
      "Pop_Fail_Ruby", "Pop_Fail_Text_01", "Button_Yes", "Button_No", [&] { runs.push_back("ok"); },
      [&] { runs.push_back("cancel"); });
  EXPECT_TRUE(ActiveAt("DialogCanvas/PopupUI/CancelButton"));
  EXPECT_EQ(TextAt("DialogCanvas/PopupUI/CancelButton/Text"), Text("Button_No"));
  EXPECT_EQ(
      At("DialogCanvas/PopupUI/OkButton")->GetComponent<engine::RectTransform>()->GetAnchoredPosition().x,
      -170.0f);
  ASSERT_TRUE(Tap("DialogCanvas/PopupUI/CancelButton"));
  EXPECT_EQ(runs, std::vector<std::string>{"cancel"});
}

// A key without a text leaves the line blank and logs the key, so the popup still opens.
TEST_F(PanelTest, AMissingKeyGivesAnEmptyLine) {
  Popup()->SetOnPopupWithLocal("No_Such_Title", "Pop_Update_Text", "Button_Ok", nullptr);
  EXPECT_EQ(TextAt("DialogCanvas/PopupUI/TitleText"), "");
  EXPECT_TRUE(log.Contains("ID does not exist. : No_Such_Title"));
}

TEST_F(PanelTest, ReopeningAShownPopupReplacesItAndStacksItsHandlerTwice) {
  int first = 0, second = 0;
  OpenOneButton([&] { ++first; });
  Popup()->SetOnPopupUI("title", "body", "go", [&] { ++second; });
  EXPECT_EQ(TextAt("DialogCanvas/PopupUI/TitleText"), "title");
  // Each opening pushes a handler, even on a shown popup, while a close removes just one. Two
  // openings and one tap thus leave one entry behind.
  EXPECT_EQ(StackSize(), 2u);
  ASSERT_TRUE(Tap("DialogCanvas/PopupUI/OkButton"));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(StackSize(), 1u);
  // Lets the hide finish first, so that the back key meets the leftover handler of a hidden popup.
  sim.StepSeconds(0.3f);
  PressBackKey();  // only closes the closed popup again
  EXPECT_FALSE(ActiveAt(kPopup));
  EXPECT_EQ(second, 1);
}

TEST_F(PanelTest, TheBackKeyClosesThePopupWithoutAnyAction) {
  int runs = 0;
  OpenOneButton([&] { ++runs; });
  PressBackKey();
  EXPECT_FALSE(Popup()->IsPanelShown());
  EXPECT_EQ(runs, 0);
}

TEST_F(PanelTest, BackKeyModesKeepThePopupOrRunItsOk) {
  int runs = 0;
  OpenOneButton([&] { ++runs; });
  // Set after opening, since an opening puts the mode back to closing.
  Popup()->SetBackKeyMode(PopupUIController::BackKeyMode::Stay);
  PressBackKey();
  EXPECT_TRUE(Popup()->IsPanelShown());
  EXPECT_EQ(StackSize(), 2u);  // it was the only entry, so it stays and is pushed again
  EXPECT_EQ(runs, 0);

  Popup()->CloseUI();
  // Removes the entries left by the Stay round, so that the next press finds only the new popup's
  // handler.
  AndroidBackButtonManager::GetSharedInstance()->ClearBackButtonEvent();
  OpenOneButton([&] { ++runs; });
  Popup()->SetBackKeyMode(PopupUIController::BackKeyMode::Ok);
  PressBackKey();
  EXPECT_FALSE(Popup()->IsPanelShown());
  // Both openings count into runs; it was still 0 after the Stay round, so this one comes from the
  // Ok mode.
  EXPECT_EQ(runs, 1);
}

TEST_F(PanelTest, EachOpeningStartsWithTheBackKeyClosing) {
  OpenOneButton(nullptr);
  Popup()->SetBackKeyMode(PopupUIController::BackKeyMode::Stay);
  // Opens over the popup that is set to Stay, without a close in between, so only the opening
  // itself can have reset the mode.
  Popup()->SetOnPopupUI("title", "body", "go", nullptr);
  PressBackKey();
  EXPECT_FALSE(Popup()->IsPanelShown());
}

TEST_F(PanelTest, TheLoadingOverlayMovesAndSwitchesWithItsFlag) {
  LoadingUIController::_instance->SetOnOffLoadingUI(true);
  EXPECT_TRUE(ActiveAt("DialogCanvas/LoadingUI"));
  EXPECT_EQ(LoadingUIController::_instance->GetTransform().LocalPosition().y, 0.0f);
  LoadingUIController::_instance->SetOnOffLoadingUI(false);
  // Checked without stepping time: the overlay hides and parks within the call.
  EXPECT_FALSE(ActiveAt("DialogCanvas/LoadingUI"));
  EXPECT_EQ(LoadingUIController::_instance->GetTransform().LocalPosition().y, 6000.0f);
}

}  // namespace
