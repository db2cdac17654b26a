// The lobby scene as far as the shell's dialogs reach into it.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Application.h"
#include "game/app/shell/EnterNicknameUIController.h"
#include "game/app/shell/MaintenanceUIController.h"
#include "game/app/shell/UpdateInfoUIController.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/ui/lobby/ProfileUIController.h"
#include "game/ui/lobby/ShopUIController.h"
#include "game/ui/lobby/TopMenuUIController.h"
#include "game/ui/lobby/TutorialUIController.h"
#include "tests/game/app/title/ScriptedServerTest.h"

namespace titletest {
namespace {

// Ends in a slash so that an element's name can follow; one side of the + must be a std::string,
// as two literals cannot be added.
constexpr const char* kTopMenu = "LobbyCanvas/TopMenuUI/";

class LobbySceneTest : public ScriptedServerTest {
 protected:
  // A panel that does not exist counts as hidden, so a check on it fails instead of reading
  // through null.
  static bool Shown(const PanelController* panel) { return panel && panel->IsPanelShown(); }
};

TEST_F(LobbySceneTest, TheHubShowsTheUserStateAndOpensTheNoticeAndPatchNotes) {
  // StartInLobby runs this function before it loads the lobby scene, so the values are in place
  // when the hub is built.
  ClientRun& run = StartInLobby([] {
    GameData::_nickName = "탱크왕";
    GameData::_gold = 5400;
    GameData::_ruby = 120;
    GameData::_leagueType = LeagueType::Gold;
    GameData::_rank = 318;
    GameData::_tankLevel = {4, 1, 1, 1, 1, 1};
    // Counted from now, so the maintenance lies an hour ahead whenever the test runs.
    GameData::_maintenanceDateTime = DateTime::Now().AddSeconds(3600);
    GameConfig::_pathNoteString = "patch";
  });
  EXPECT_EQ(TextAt(std::string(kTopMenu) + "NickNameText"), "탱크왕");
  EXPECT_EQ(TextAt(std::string(kTopMenu) + "GoldAmountText"), "5400");
  EXPECT_EQ(TextAt(std::string(kTopMenu) + "RubyAmountText"), "120");
  std::string rank = Text("League_Rank");
  // The localized text carries a '*' where the rank goes. If it had none, find would return npos
  // and replace would throw.
  rank.replace(rank.find('*'), 1, "318");
  EXPECT_EQ(TextAt(std::string(kTopMenu) + "RankingText"), rank);
  EXPECT_EQ(TextAt(std::string(kTopMenu) + "TankNameText"), Text("Tank_01"));
  // 4 is the first entry of _tankLevel, matching the first tank's name above.
  EXPECT_EQ(TextAt(std::string(kTopMenu) + "TankLevelText"), "4");

  EXPECT_TRUE(run.Tap(std::string(kTopMenu) + "MaintenanceButton"));
  EXPECT_TRUE(Shown(MaintenanceUIController::_instance));
  // The back key and half a second of frames give the maintenance panel time to go before the next
  // button is tapped.
  run.PressBackKey();
  run.StepSeconds(0.5f);
  EXPECT_TRUE(run.Tap(std::string(kTopMenu) + "PathNoteButton"));
  EXPECT_TRUE(Shown(UpdateInfoUIController::_instance));
  EXPECT_EQ(TextAt("LobbyCanvas/UpdateInfoUI/ScrollView/Content/PathNoteText"), "patch");
}

TEST_F(LobbySceneTest, TheBackKeyAtTheBottomOfTheLobbyAsksWhetherToQuit) {
  ClientRun& run = StartInLobby();
  // No panel has been opened, so the key reaches the lobby itself and brings up the quit question.
  run.PressBackKey();
  EXPECT_TRUE(PopupShown());
  EXPECT_EQ(TextAt("DialogCanvas/PopupUI/TitleText"), Text("Pop_Exit_Title"));
  EXPECT_TRUE(run.Tap("DialogCanvas/PopupUI/OkButton"));
  EXPECT_TRUE(engine::Application::IsQuitting());
}

TEST_F(LobbySceneTest, ANicknameChangeRefreshesTheHubAndTheProfile) {
  ClientRun& run = StartInLobby([] {
    // One ticket makes the change free, which is why the cost display is expected to be hidden
    // below.
    GameData::_nicknameChangeTicket = 1;
    GameData::_nickName = "old";
  });
  EXPECT_TRUE(run.Tap(std::string(kTopMenu) + "ProfileButton"));
  ASSERT_TRUE(Shown(ProfileUIController::_instance));
  EXPECT_EQ(TextAt("LobbyCanvas/ProfileUI/NickNameText"), "old");
  EXPECT_TRUE(run.Tap("LobbyCanvas/ProfileUI/NicknameButton"));
  ASSERT_TRUE(Shown(EnterNicknameUIController::_instance));
  EXPECT_FALSE(At("LobbyCanvas/EnterNicknameUI/CostAnchor")->ActiveSelf());  // a free change

  // The user info is scripted before the change is sent, so a reload after the change finds the
  // new name. The gold is never typed in, so 77 on the hub can only come from that reload.
  userInfo["user_info"]["nickname"] = "NewName";
  userInfo["user_info"]["gold"] = 77;
  ScriptUserInfo(userInfo);
  server.Script("/user/1/change_nickname", Reply(0));
  EXPECT_TRUE(run.driver.TypeText("LobbyCanvas/EnterNicknameUI/InputField", "NewName"));
  // Runs a frame between typing and OK, so the field has taken in the text.
  run.sim.Step();
  EXPECT_TRUE(run.Tap("LobbyCanvas/EnterNicknameUI/OkButton"));
  ASSERT_TRUE(run.StepUntil([] { return GameData::_nickName == "NewName"; }, 3000));
  // The wait ends as soon as GameData has the name; two more frames let the labels follow.
  run.sim.Step(2);
  EXPECT_EQ(RequestsFor("/user/1/change_nickname"), 1);
  EXPECT_EQ(TextAt(std::string(kTopMenu) + "NickNameText"), "NewName");
  EXPECT_EQ(TextAt(std::string(kTopMenu) + "GoldAmountText"), "77");
  EXPECT_EQ(TextAt("LobbyCanvas/ProfileUI/NickNameText"), "NewName");
}

TEST_F(LobbySceneTest, ClosingTheTutorialOverlayOffersTheFreeNicknameChangeOnlyWithOneTicket) {
  // Each count gets a client of its own, ended at the bottom of the loop, so an open panel cannot
  // carry over. Only 1 brings up the nickname panel: 0 has no ticket to offer and 2 is expected to
  // stay quiet as well.
  for (int tickets : {0, 1, 2}) {
    SCOPED_TRACE(tickets);
    StartInLobby([tickets] { GameData::_nicknameChangeTicket = tickets; });
    TutorialUIController::_instance->CloseUI();
    EXPECT_EQ(Shown(EnterNicknameUIController::_instance), tickets == 1);
    EXPECT_FALSE(TutorialUIController::_instance->GetGameObject().ActiveSelf());
    EndClient();
  }
}

TEST_F(LobbySceneTest, ProfileAveragesThatAreNotNumbersShowADash) {
  // Float division by zero gives such values: 0 / 0 is NaN and 5 / 0 is infinity. Both have to
  // become a dash rather than reach the label.
  EXPECT_EQ(ProfileUIController::AverageText(std::numeric_limits<float>::quiet_NaN()), "-");
  EXPECT_EQ(ProfileUIController::AverageText(std::numeric_limits<float>::infinity()), "-");
  EXPECT_EQ(ProfileUIController::AverageText(1.5f), "1.5");
}

}  // namespace
}  // namespace titletest
