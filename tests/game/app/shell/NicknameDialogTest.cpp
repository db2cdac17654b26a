/*
 * Drives the nickname dialog through its input field and OK button, while a fake server records
 * requests and keeps their callbacks so that a test decides when and how a reply arrives. A change
 * runs in two steps: the name is sent, and reply 0 starts a reload of the user; the lobby hears of
 * it only once the reload completes. Refusals, network failures and game-wide codes branch off at
 * the first reply. Name, wallet and retry budget are static GameData fields, so tests set them
 * before the dialog reads them.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/shell/EnterNicknameUIBuilder.h"
#include "game/app/shell/EnterNicknameUIController.h"
#include "game/app/shell/LoadingUIController.h"
#include "game/app/shell/NetworkErrorPopupUIController.h"
#include "game/app/shell/PopupUIController.h"
#include "game/data/GameData.h"
#include "tests/game/app/shell/ShellFixture.h"

namespace {

constexpr const char* kDialog = "LobbyCanvas/EnterNicknameUI";
constexpr const char* kInput = "LobbyCanvas/EnterNicknameUI/InputField";
constexpr const char* kOk = "LobbyCanvas/EnterNicknameUI/OkButton";

// The server and the game-wide manager as the dialog reaches them; replies are given by the test.
struct FakeServer {
  // The lambdas capture this, so the fake must outlive the road it hands out. The order is fixed
  // by the aggregate: send the name, reload the user, update, maintenance.
  EnterNicknameUIController::ServerRoad Road() {
    return {[this](const std::string& nickname, std::function<void(int)> onReply) {
              sent.push_back(nickname);
              // Holds only the latest callback, so a second send replaces the first one's reply.
              // Calling it before a name was sent throws std::bad_function_call.
              reply = std::move(onReply);
            },
            [this](Action onComplete, Action onFailed) {
              ++reloads;
              reloadDone = std::move(onComplete);
              reloadFailed = std::move(onFailed);
            },
            [this] { calls.push_back("update"); }, [this] { calls.push_back("maintenance"); }};
  }
  // Names in the order they were sent, repeats included, so a retry shows up as a second entry.
  std::vector<std::string> sent;
  std::function<void(int)> reply;
  int reloads = 0;
  Action reloadDone, reloadFailed;
  std::vector<std::string> calls;
};

class NicknameDialogTest : public shelltest::ShellTest {
 protected:
  // No ticket and exactly 100 rubies is just enough for a paid change, so a plain Submit gets
  // through unless a test alters the wallet. The members declared below already exist when this
  // body runs, so the road can point into server.
  NicknameDialogTest() {
    GameData::_gameTag = "4821";
    GameData::_nickName = "OldName";
    GameData::_nicknameChangeTicket = 0;
    GameData::_ruby = 100;
    EnterNicknameUIController::SetServerRoad(server.Road());
    LoadKorean();
    engine::GameObject* lobby = &engine::UiBuilder::CreateCanvas("LobbyCanvas")->GetGameObject();
    dialog = EnterNicknameUIBuilder::Build(lobby);
    // The links write into one shared list, so a test can check their order as well as their
    // number. The nickname link adds its argument, giving for example "nick:NewName".
    dialog->SetLobbyLinks({[this] { lobbyCalls.push_back("money"); },
                           [this](const std::string& nick) { lobbyCalls.push_back("nick:" + nick); },
                           [this] { lobbyCalls.push_back("profile"); },
                           [this] { lobbyCalls.push_back("shop"); }});
    BuildDialogs();
  }
  // The road is static and outlives the test. It is emptied here because the destructor body runs
  // before the members go; later, its lambdas would point to a destroyed server.
  ~NicknameDialogTest() override { EnterNicknameUIController::SetServerRoad({}); }

  // Opens the dialog, types the name and presses OK as the player does.
  void Submit(const std::string& name, bool isFreeChange = false) {
    // An ASSERT that fails here leaves only this helper, and the calling test runs on. A later
    // failure in the test may therefore stem from a name that was never typed or a tap that
    // missed.
    dialog->SetOnUI(isFreeChange);
    ASSERT_TRUE(driver.TypeText(kInput, name));
    ASSERT_TRUE(Tap(kOk));
  }
  bool OverlayOn() { return ActiveAt("DialogCanvas/LoadingUI"); }
  std::string PopupText() { return TextAt("DialogCanvas/PopupUI/ScriptText"); }

  FakeServer server;
  EnterNicknameUIController* dialog = nullptr;
  std::vector<std::string> lobbyCalls;
};

// The tag is stored without its sign and shown with it: "4821" becomes "#4821". The second opening
// passes true, for a free change, which hides the price.
TEST_F(NicknameDialogTest, OpeningShowsTheTagAndCurrentNameAndThePriceUnlessFree) {
  dialog->SetOnUI(false);
  EXPECT_EQ(TextAt("LobbyCanvas/EnterNicknameUI/GameTagText"), "#4821");
  EXPECT_EQ(TextAt("LobbyCanvas/EnterNicknameUI/InputField/Placeholder"), "OldName");
  EXPECT_TRUE(ActiveAt("LobbyCanvas/EnterNicknameUI/CostAnchor"));
  dialog->CloseUI();
  dialog->SetOnUI(true);
  EXPECT_FALSE(ActiveAt("LobbyCanvas/EnterNicknameUI/CostAnchor"));
}

TEST_F(NicknameDialogTest, ReopeningKeepsTheTypedTextAndRefreshesOnlyThePlaceholder) {
  Submit("Typed");
  // A refusal ends the pending change but keeps the dialog open, so the test has to close it
  // itself.
  server.reply(24);
  dialog->CloseUI();
  // Renamed while the dialog is closed, so the new placeholder proves that the name is read again
  // at each opening.
  GameData::_nickName = "Renamed";
  dialog->SetOnUI(false);
  EXPECT_EQ(At(kInput)->GetComponent<engine::InputField>()->GetText(), "Typed");
  EXPECT_EQ(TextAt("LobbyCanvas/EnterNicknameUI/InputField/Placeholder"), "Renamed");
}

// A wallet, and whether the name is expected to reach the server with it.
struct PriceCase {
  int tickets;
  int rubies;
  bool sent;
};

class NicknamePriceTest : public NicknameDialogTest, public testing::WithParamInterface<PriceCase> {};

// Either payment is enough by itself: one ticket with 0 rubies sends, and so do 100 rubies without
// a ticket, while 99 rubies fall one short and bring up the popup instead.
TEST_P(NicknamePriceTest, ATicketOrAHundredRubiesSendTheChange) {
  GameData::_nicknameChangeTicket = GetParam().tickets;
  GameData::_ruby = GetParam().rubies;
  Submit("NewName");
  if (GetParam().sent) {
    EXPECT_EQ(server.sent, std::vector<std::string>{"NewName"});
    EXPECT_TRUE(OverlayOn());
    return;
  }
  EXPECT_TRUE(server.sent.empty());
  EXPECT_FALSE(OverlayOn());
  EXPECT_EQ(TextAt("DialogCanvas/PopupUI/TitleText"), Text("Pop_Fail_Ruby"));
  EXPECT_EQ(PopupText(), Text("Pop_Fail_Text_01"));
  // OK on this popup runs the shop link, which must be the only lobby call as no name was sent.
  ASSERT_TRUE(Tap("DialogCanvas/PopupUI/OkButton"));
  EXPECT_EQ(lobbyCalls, std::vector<std::string>{"shop"});
  EXPECT_TRUE(dialog->IsPanelShown());  // it stays open beneath
}

INSTANTIATE_TEST_SUITE_P(Wallets, NicknamePriceTest,
                         testing::Values(PriceCase{0, 100, true}, PriceCase{0, 99, false},
                                         PriceCase{1, 0, true},
                                         PriceCase{2, 0, true}),  // two tickets: no ruby check either
                         [](const testing::TestParamInfo<PriceCase>& info) {
                           // Names in a suite must be unique and free of punctuation; the second
                           // case becomes Tickets0Rubies99.
                           return "Tickets" + std::to_string(info.param.tickets) + "Rubies" +
                                  std::to_string(info.param.rubies);
                         });

// The dialog neither blocks an empty field nor puts the placeholder "OldName" in its place;
// judging the name is left to the server.
TEST_F(NicknameDialogTest, AnEmptyFieldSendsTheEmptyText) {
  dialog->SetOnUI(false);
  ASSERT_TRUE(Tap(kOk));
  EXPECT_EQ(server.sent, std::vector<std::string>{""});
}

struct RefusalCase {
  int code;
  const char* scriptKey;
};

class NicknameRefusalTest : public NicknameDialogTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(NicknameRefusalTest, ARefusedNameShowsWhyAndLeavesTheDialogOpenForAnotherTry) {
  // Starts below the full budget, so that the refill to 3 can be seen.
  GameData::_networkErrorRetryCount = 1;
  Submit("BadName");
  server.reply(GetParam().code);
  EXPECT_EQ(GameData::_networkErrorRetryCount, 3);
  EXPECT_FALSE(OverlayOn());
  EXPECT_EQ(TextAt("DialogCanvas/PopupUI/TitleText"), Text("Pop_Name_Title"));
  EXPECT_EQ(PopupText(), Text(GetParam().scriptKey));
  EXPECT_EQ(server.reloads, 0);
  EXPECT_TRUE(dialog->IsPanelShown());
  ASSERT_TRUE(Tap("DialogCanvas/PopupUI/OkButton"));
  sim.StepSeconds(0.3f);  // the popup's close
  ASSERT_TRUE(driver.TypeText(kInput, "GoodName"));
  ASSERT_TRUE(Tap(kOk));
  // The second entry shows that the refusal ended the first change, as OK is ignored during one,
  // and that typing replaced the old text instead of adding to it.
  EXPECT_EQ(server.sent, (std::vector<std::string>{"BadName", "GoodName"}));
}

INSTANTIATE_TEST_SUITE_P(Codes, NicknameRefusalTest,
                         testing::Values(RefusalCase{24, "Pop_Name_Text_02"},
                                         RefusalCase{25, "Pop_Name_Text_01"}),
                         [](const testing::TestParamInfo<RefusalCase>& info) {
                           return "Code" + std::to_string(info.param.code);
                         });

TEST_F(NicknameDialogTest, AcceptedNameReloadsTheUserAndThenRefreshesTheLobby) {
  GameData::_networkErrorRetryCount = 1;
  Submit("NewName");
  server.reply(0);
  EXPECT_EQ(GameData::_networkErrorRetryCount, 3);
  EXPECT_EQ(server.reloads, 1);
  // The overlay and the panel stay through the reload; reply 0 is only the halfway point.
  EXPECT_TRUE(OverlayOn());
  EXPECT_TRUE(dialog->IsPanelShown());
  EXPECT_TRUE(lobbyCalls.empty());  // nothing before the reload

  // The fake reload changes no data, so the new name has to be in place before its completion is
  // called.
  GameData::_nickName = "NewName";  // as the reload fills it
  server.reloadDone();
  EXPECT_FALSE(OverlayOn());
  EXPECT_FALSE(dialog->IsPanelShown());
  EXPECT_EQ(lobbyCalls, (std::vector<std::string>{"money", "nick:NewName", "profile"}));
}

TEST_F(NicknameDialogTest, OkIsIgnoredWhileAChangeIsUnderWay) {
  Submit("NewName");
  LoadingUIController::_instance->SetOnOffLoadingUI(false);  // let the second tap reach the button
  // The tap itself succeeds, so it is the dialog that drops it and not a covered button.
  ASSERT_TRUE(Tap(kOk));
  EXPECT_EQ(server.sent.size(), 1u);
  server.reply(0);
  ASSERT_TRUE(Tap(kOk));  // still reloading
  EXPECT_EQ(server.sent.size(), 1u);
  // A failed reload also ends the change; otherwise OK would stay dead for good.
  server.reloadFailed();
  EXPECT_FALSE(dialog->IsChanging());
}

TEST_F(NicknameDialogTest, ANetworkFailureOffersToSendTheSameNameAgain) {
  Submit("NewName");
  server.reply(-1);
  EXPECT_FALSE(OverlayOn());
  EXPECT_TRUE(NetworkErrorPopupUIController::_instance->IsPanelShown());
  EXPECT_EQ(GameData::_networkErrorRetryCount, 2);
  // The result is not asserted, because the retry must send the first name whether or not this
  // text reaches the field.
  driver.TypeText(kInput, "Other");  // what the field shows now does not matter
  // The reconnect button takes taps only after three seconds.
  sim.StepSeconds(3.1f);
  ASSERT_TRUE(Tap("DialogCanvas/NetworkErrorPopupUI/RetryButton"));
  EXPECT_TRUE(OverlayOn());
  EXPECT_EQ(server.sent, (std::vector<std::string>{"NewName", "NewName"}));
}

TEST_F(NicknameDialogTest, AFailedReloadOffersTheReloadAgain) {
  Submit("NewName");
  server.reply(0);
  server.reloadFailed();
  EXPECT_FALSE(OverlayOn());
  EXPECT_TRUE(NetworkErrorPopupUIController::_instance->IsPanelShown());
  sim.StepSeconds(3.1f);
  ASSERT_TRUE(Tap("DialogCanvas/NetworkErrorPopupUI/RetryButton"));
  EXPECT_TRUE(OverlayOn());
  EXPECT_EQ(server.reloads, 2);
  // The name was already accepted, so the retry resumes at the reload and does not send it a
  // second time.
  EXPECT_EQ(server.sent.size(), 1u);
}

TEST_F(NicknameDialogTest, UpdateAndMaintenanceGoToTheGameWideAnswers) {
  for (int code : {17, 26}) {
    // Lowered again in each round, or the second code's refill could not be told from the first
    // one's.
    GameData::_networkErrorRetryCount = 1;
    Submit("NewName");
    server.reply(code);
    EXPECT_EQ(GameData::_networkErrorRetryCount, 3);
    EXPECT_FALSE(NetworkErrorPopupUIController::_instance->IsPanelShown());
    EXPECT_EQ(server.reloads, 0);
    // Clears the way for the next round's typing and tap, since the fake only records these
    // answers.
    LoadingUIController::_instance->SetOnOffLoadingUI(false);
  }
  EXPECT_EQ(server.calls, (std::vector<std::string>{"update", "maintenance"}));
}

TEST_F(NicknameDialogTest, AReplyAfterTheDialogIsGoneIsDropped) {
  Submit("NewName");
  engine::Destroy(&dialog->GetGameObject());
  // Lets the destruction take effect before the late reply, whose callback the fake server still
  // holds.
  sim.Step();
  server.reply(0);
  EXPECT_EQ(server.reloads, 0);
  EXPECT_EQ(EnterNicknameUIController::_instance, nullptr);
}

TEST_F(NicknameDialogTest, WithoutAServerRoadTheChangeFailsLikeANetworkError) {
  // An empty road has no function to call, so the dialog must report the failure itself, without
  // waiting for a reply.
  EnterNicknameUIController::SetServerRoad({});
  Submit("NewName");
  EXPECT_TRUE(NetworkErrorPopupUIController::_instance->IsPanelShown());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no server road"));
}

}  // namespace
