/*
 * Follows the retry budget that network failures share through GameData. An opening of the error
 * dialog spends one of three retries; a failure at zero shows the retry limit message instead,
 * refills the budget and leads to the title scene. Reply plays a screen that got an answer and
 * Reconnect plays the player, so a test reads as a sequence of the two. Other tests cover the
 * button's wait, replaced actions and a scene without popup or overlay.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/app/shell/AndroidBackButtonManager.h"
#include "game/app/shell/LoadingUIController.h"
#include "game/app/shell/NetworkErrorPopupUIController.h"
#include "game/app/shell/PopupUIController.h"
#include "game/data/GameData.h"
#include "tests/game/app/shell/ShellFixture.h"

using engine::LogLevel;

namespace {

constexpr const char* kDialog = "DialogCanvas/NetworkErrorPopupUI";
constexpr const char* kRetry = "DialogCanvas/NetworkErrorPopupUI/RetryButton";

class RetryBudgetTest : public shelltest::ShellTest {
 protected:
  RetryBudgetTest() {
    LoadKorean();
    BuildDialogs();
    // Stands in for the real title scene and only counts how often it is loaded.
    sim.World().Scenes().Register("TitleScene", [this] { ++titleLoads; });
  }
  NetworkErrorPopupUIController* Dialog() { return NetworkErrorPopupUIController::_instance; }
  PopupUIController* Popup() { return PopupUIController::_instance; }

  // A request's reply as a screen's delegate answers it: the codes that are no failure refill the
  // budget, every other one opens the dialog, whose reconnect sends the request again.
  void Reply(int code) {
    ++replies;
    // A refusal or a game-wide answer still proves that the server was reached, so these codes
    // refill the budget just as 0 does.
    bool failure = code != 0 && code != 8 && code != 17 && code != 24 && code != 25 && code != 26;
    if (!failure) {
      GameData::_networkErrorRetryCount = 3;
      return;
    }
    Dialog()->SetOnPopupWithLocal(
        "Pop_Network_Title", "Pop_Network_Text", "Button_Reconnect", "Button_Close", [this] { ++reconnects; },
        [this] { ++closes; });
    // With a spent budget the call above opens the limit message and not this dialog, so only real
    // openings are counted.
    if (Dialog()->IsPanelShown()) ++dialogs;
  }
  // The player reconnects as soon as the button takes taps.
  void Reconnect() {
    // Just past the three seconds in which the button is locked; the 0.3 s after the tap lets the
    // closing dialog hide.
    sim.StepSeconds(3.05f);
    ASSERT_TRUE(Tap(kRetry));
    sim.StepSeconds(0.3f);
  }
  bool RetryLimitShown() {
    // The same popup serves other messages, so being shown is not enough and the title is compared
    // too.
    return Popup()->IsPanelShown() && TextAt("DialogCanvas/PopupUI/TitleText") == Text("Pop_Retry_Title");
  }

  int replies = 0, dialogs = 0, reconnects = 0, closes = 0, titleLoads = 0;
};

TEST_F(RetryBudgetTest, ThreeDialogsThenTheRetryLimitMessageAndAFullBudget) {
  for (int i = 0; i < 3; ++i) {
    Reply(-1);
    // The budget runs 2, 1, 0 over the three rounds. It is spent when the dialog opens, not when
    // the player reconnects.
    EXPECT_EQ(GameData::_networkErrorRetryCount, 2 - i);
    EXPECT_FALSE(RetryLimitShown());
    Reconnect();
  }
  EXPECT_EQ(dialogs, 3);
  EXPECT_EQ(reconnects, 3);
  // The fourth failure finds the budget at 0, so the error dialog stays hidden.
  Reply(-1);
  EXPECT_EQ(dialogs, 3);
  EXPECT_FALSE(ActiveAt(kDialog));
  EXPECT_TRUE(RetryLimitShown());
  EXPECT_EQ(TextAt("DialogCanvas/PopupUI/OkButton/Text"), Text("Button_Ok"));
  EXPECT_EQ(GameData::_networkErrorRetryCount, 3);

  ASSERT_TRUE(Tap("DialogCanvas/PopupUI/OkButton"));
  EXPECT_TRUE(ActiveAt("DialogCanvas/LoadingUI"));
  // The scene is loaded during the following steps, not within the tap.
  sim.Step(2);
  EXPECT_EQ(titleLoads, 1);
  EXPECT_EQ(reconnects, 3);  // the spent dialog's actions were dropped
  EXPECT_EQ(closes, 0);
}

// One refill between failures restarts the count of dialogs; an unbroken run of failures uses it up.
class RefillingCodeTest : public RetryBudgetTest, public testing::WithParamInterface<int> {};

// With code 0 the budget goes 2, 1, back to 3, then 2, 1, 0, which makes five dialogs before the
// limit message. With -1 it goes 2, 1, 0, and the next failure already brings the message.
TEST_P(RefillingCodeTest, AReplyBetweenFailuresDecidesWhetherTheCountStartsAgain) {
  const int code = GetParam();
  Reply(-1);
  Reconnect();
  Reply(-1);
  Reconnect();
  Reply(code);
  // Only a failure opens a dialog, so there is no button to tap after the other codes.
  if (code == -1) Reconnect();
  Reply(-1);
  if (code == -1) {
    EXPECT_TRUE(RetryLimitShown());  // the fourth failure in a row
    EXPECT_EQ(dialogs, 3);
    return;
  }
  EXPECT_EQ(dialogs, 3);
  Reconnect();
  Reply(-1);
  Reconnect();
  Reply(-1);
  EXPECT_EQ(dialogs, 5);
  EXPECT_FALSE(RetryLimitShown());
  Reconnect();
  Reply(-1);
  EXPECT_TRUE(RetryLimitShown());
}

INSTANTIATE_TEST_SUITE_P(Codes, RefillingCodeTest, testing::Values(0, 8, 17, 24, 25, 26, -1),
                         [](const testing::TestParamInfo<int>& info) {
                           // A test name cannot hold a minus sign, so -1 gets a word.
                           return info.param < 0 ? std::string("Failure")
                                                 : "Code" + std::to_string(info.param);
                         });

TEST_F(RetryBudgetTest, TheRetryLimitMessageStaysWhenTheBackKeyIsPressed) {
  // Starts with a spent budget, so the first failure brings the message at once.
  GameData::_networkErrorRetryCount = 0;
  Reply(-1);
  ASSERT_TRUE(RetryLimitShown());
  PressBackKey();
  // The second press checks that the handler is still in place after it has been used once.
  PressBackKey();
  EXPECT_TRUE(RetryLimitShown());
  EXPECT_EQ(titleLoads, 0);
}

TEST_F(RetryBudgetTest, TheReconnectButtonTakesTapsOnlyAfterThreeSeconds) {
  Reply(-1);
  sim.StepSeconds(2.5f);
  // The result is left open because the button is still locked; what counts is that no action ran.
  Tap(kRetry);
  EXPECT_EQ(reconnects, 0);
  EXPECT_TRUE(Dialog()->IsPanelShown());
  sim.StepSeconds(0.6f);
  ASSERT_TRUE(Tap(kRetry));
  EXPECT_EQ(reconnects, 1);
}

TEST_F(RetryBudgetTest, ASecondOpeningRestartsTheThreeSecondWait) {
  Reply(-1);
  sim.StepSeconds(2.0f);
  Reply(-1);
  // Only 1.5 s after the second opening, so the button must still be locked. The next 1.6 s make
  // 3.1 s and unlock it.
  sim.StepSeconds(1.5f);  // 3.5 s after the first opening
  auto* retry = At(kRetry)->GetComponent<engine::Button>();
  EXPECT_FALSE(retry->GetInteractable());
  sim.StepSeconds(1.6f);
  EXPECT_TRUE(retry->GetInteractable());
}

TEST_F(RetryBudgetTest, ASecondFailureWhileShownReplacesTheActionsAndStacksTheDialogTwice) {
  int first = 0, second = 0;
  Dialog()->SetOnPopupUI(
      "t1", "b1", "r1", "c1", [&] { ++first; }, nullptr);
  Dialog()->SetOnPopupUI(
      "t2", "b2", "r2", "c2", [&] { ++second; }, nullptr);
  // Both openings cost a retry, 3 to 1, although the player never reconnected in between.
  EXPECT_EQ(GameData::_networkErrorRetryCount, 1);
  EXPECT_EQ(TextAt("DialogCanvas/NetworkErrorPopupUI/TitleText"), "t2");
  EXPECT_EQ(TextAt("DialogCanvas/NetworkErrorPopupUI/CancelButton/Text"), "c2");
  EXPECT_EQ(AndroidBackButtonManager::GetSharedInstance()->GetBackButtonEventList().size(), 2u);
  Reconnect();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(RetryBudgetTest, TheOneButtonFormHasOnlyTheReconnectButtonCentred) {
  Dialog()->SetOnPopupWithLocal("Pop_Login_Title", "Pop_Login_Text", "Button_Reconnect",
                                [this] { ++reconnects; });
  EXPECT_FALSE(ActiveAt("DialogCanvas/NetworkErrorPopupUI/CancelButton"));
  EXPECT_EQ(At(kRetry)->GetComponent<engine::RectTransform>()->GetAnchoredPosition().x, 0.0f);
  EXPECT_EQ(TextAt("DialogCanvas/NetworkErrorPopupUI/RetryButton/Text"), Text("Button_Reconnect"));
  Reconnect();
  EXPECT_EQ(reconnects, 1);
}

TEST_F(RetryBudgetTest, TheCloseButtonRunsTheCloseAction) {
  Reply(-1);
  // Tapped without stepping time: the wait applies to the reconnect button and not to this one.
  ASSERT_TRUE(Tap("DialogCanvas/NetworkErrorPopupUI/CancelButton"));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(reconnects, 0);
  EXPECT_FALSE(Dialog()->IsPanelShown());
}

// The title scene has neither a loading overlay nor, in some scenes, a message popup.
TEST_F(RetryBudgetTest, ASpentBudgetLeadsToTheTitleWithoutAPopupOrOverlay) {
  engine::Destroy(&Popup()->GetGameObject());
  engine::Destroy(&LoadingUIController::_instance->GetGameObject());
  // Completes both destructions before the failure arrives.
  sim.Step();
  GameData::_networkErrorRetryCount = 0;
  Reply(-1);
  sim.Step(2);
  // With no popup there is no OK to wait for, so the title loads without a tap, and the budget is
  // refilled all the same.
  EXPECT_EQ(titleLoads, 1);
  EXPECT_EQ(GameData::_networkErrorRetryCount, 3);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No message popup for the retry limit"));
}

}  // namespace
