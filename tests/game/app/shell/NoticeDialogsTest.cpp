/*
 * Checks two lobby notices, one for maintenance and one for the patch note, each built on a lobby
 * canvas before Settle adds the scene's dialogs. The time format is tested by itself as a plain
 * function of a duration. The panel tests then open a notice, read its text by object path and
 * close it by button or back key. The patch note text is game-wide state, set before the panel
 * opens.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/shell/AndroidBackButtonManager.h"
#include "game/app/shell/LoadingUIController.h"
#include "game/app/shell/MaintenanceUIBuilder.h"
#include "game/app/shell/MaintenanceUIController.h"
#include "game/app/shell/NetworkErrorPopupUIController.h"
#include "game/app/shell/PopupUIController.h"
#include "game/app/shell/UpdateInfoUIBuilder.h"
#include "game/app/shell/UpdateInfoUIController.h"
#include "game/data/GameConfig.h"
#include "tests/game/app/shell/ShellFixture.h"

namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// The lobby's canvas under the scene's dialogs.
class LobbyPanelTest : public shelltest::ShellTest {
 protected:
  LobbyPanelTest() {
    LoadKorean();
    lobby = &engine::UiBuilder::CreateCanvas("LobbyCanvas")->GetGameObject();
  }
  // Call it after building the panel under test and before opening or tapping anything.
  void Settle() { BuildDialogs(); }

  engine::GameObject* lobby = nullptr;
};

struct TimeLeftCase {
  DateTime::Duration span;
  const char* text;
};

class MaintenanceTimeTest : public testing::TestWithParam<TimeLeftCase> {};

// Whole days are dropped, so 26 hours read "02:00:00". Parts of a second are cut off and not
// rounded, so 999 ms still give zero.
TEST_P(MaintenanceTimeTest, HoursMinutesAndSecondsWithoutTheDays) {
  EXPECT_EQ(MaintenanceUIController::TimeLeftText(GetParam().span), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Spans, MaintenanceTimeTest,
    testing::Values(TimeLeftCase{hours(26), "02:00:00"}, TimeLeftCase{minutes(5) + seconds(3), "00:05:03"},
                    TimeLeftCase{hours(23) + minutes(59) + seconds(59), "23:59:59"},
                    TimeLeftCase{std::chrono::milliseconds(999), "00:00:00"},
                    TimeLeftCase{seconds(0), "00:00:00"},
                    TimeLeftCase{-minutes(5), "00:00:00"}));  // already past: no negative parts

TEST_F(LobbyPanelTest, TheMaintenanceNoticePutsTheTimeLeftIntoItsText) {
  MaintenanceUIController* notice = MaintenanceUIBuilder::Build(lobby);
  Settle();
  DateTime now = *DateTime::FromParts(2024, 5, 1, 12, 0, 0);
  // A fixed clock keeps the time left from shrinking between opening the notice and reading it.
  DateTime::SetClock([now] { return now; });
  notice->SetOnUI(now.AddSeconds(26 * 3600 + 5 * 60 + 3));
  std::string expected = Text("Pop_Inform_Text");
  // The script marks the place of the time with a star. Without one, find returns npos and replace
  // throws std::out_of_range. The span of 26:05:03 loses its day and reads "02:05:03".
  expected.replace(expected.find('*'), 1, "02:05:03");
  EXPECT_EQ(TextAt("LobbyCanvas/MaintenanceUI/ScriptText"), expected);
  EXPECT_TRUE(notice->IsPanelShown());
  ASSERT_TRUE(Tap("LobbyCanvas/MaintenanceUI/OkButton"));
  EXPECT_FALSE(notice->IsPanelShown());
  // Closing by button must also take the panel's back key entry away, or a later press would go to
  // a closed notice.
  EXPECT_TRUE(AndroidBackButtonManager::GetSharedInstance()->GetBackButtonEventList().empty());
}

TEST_F(LobbyPanelTest, TheMaintenanceNoticeClosesOnTheBackKey) {
  MaintenanceUIController* notice = MaintenanceUIBuilder::Build(lobby);
  Settle();
  notice->SetOnUI(DateTime::Now().AddSeconds(60));
  PressBackKey();
  EXPECT_FALSE(notice->IsPanelShown());
}

TEST_F(LobbyPanelTest, APatchNoteOfAnyLengthScrollsCompletely) {
  UpdateInfoUIController* notes = UpdateInfoUIBuilder::Build(lobby);
  Settle();
  std::string note;
  // Eighty lines make the text taller than the 480 checked below, so it cannot fit without
  // scrolling.
  for (int line = 0; line < 80; ++line) note += "Line " + std::to_string(line) + ": tanks got faster.\n";
  GameConfig::_pathNoteString = note;
  notes->SetOnUI();
  auto* text = At("LobbyCanvas/UpdateInfoUI/ScrollView/Content/PathNoteText")->GetComponent<engine::Text>();
  auto* scroll = At("LobbyCanvas/UpdateInfoUI/ScrollView")->GetComponent<engine::ScrollRect>();
  EXPECT_EQ(text->GetText(), note);
  EXPECT_GT(text->GetPreferredHeight(), 480.0f);
  // The content grows with the text plus a margin of 60; with a fixed height the end of a long
  // note could not be reached.
  EXPECT_FLOAT_EQ(scroll->GetContent()->GetRect().height, text->GetPreferredHeight() + 60.0f);
  ASSERT_TRUE(Tap("LobbyCanvas/UpdateInfoUI/CloseButton"));
  EXPECT_FALSE(notes->IsPanelShown());
  // The text is static, so it is emptied to keep it out of later tests.
  GameConfig::_pathNoteString->clear();
}

}  // namespace
