// The answer to a reply's result code that every screen gives, and the retry budget it spends.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/app/shell/BoundAction.h"
#include "game/app/shell/LoadingUIController.h"
#include "game/app/title/ResponseCodeConvention.h"
#include "game/data/GameData.h"
#include "game/net/ServerManager.h"
#include "game/net/protocol/WebProtocolResponse.h"
#include "platform/services/HeadlessUrlOpener.h"
#include "platform/services/Services.h"
#include "tests/game/app/title/ScriptedServerTest.h"

namespace titletest {
namespace {

// The 1 is the user index that StartInLobby sets; Send passes that index on, so the two must agree
// for the script to match.
constexpr const char* kTutorialPath = "/user/1/tutorial";
constexpr const char* kRetryButton = "DialogCanvas/NetworkErrorPopupUI/RetryButton";
constexpr const char* kCloseButton = "DialogCanvas/NetworkErrorPopupUI/CancelButton";
constexpr const char* kPopupOk = "DialogCanvas/PopupUI/OkButton";
constexpr const char* kPopupTitle = "DialogCanvas/PopupUI/TitleText";

// A screen that sends one request with the loading overlay on and answers by the convention.
class ProbeScreen : public engine::Component {
 public:
  int sent = 0;
  int answered = 0;
  int succeeded = 0;

  // Turns the overlay on before the request leaves. The retry handed to the convention calls Send
  // again, so a reconnect counts as another send and turns the overlay on once more.
  void Send() {
    ++sent;
    ResponseCodeConvention::SetLoadingOverlay(true);
    ServerManager::GetSharedInstance()->StepTutorial(
        GameData::_userIndex,
        ResponseDelegate::BoundTo(this, [](ProbeScreen& self, WebProtocol::Response& reply) {
          // Counted before the result code is judged, so refused and unreadable replies count too;
          // SendAndWait relies on that.
          ++self.answered;
          const auto retry = BoundAction(&self, [](ProbeScreen& screen) { screen.Send(); });
          // False means the convention has already answered the reply. The screen then leaves the
          // overlay alone, which is why it can stay on after 17 and 26.
          if (!ResponseCodeConvention::Handle(reply, retry)) return;
          ++self.succeeded;
          ResponseCodeConvention::SetLoadingOverlay(false);
        }));
  }
};

class ResponseConventionTest : public ScriptedServerTest {
 protected:
  // Creates the probe on first use, so a client must be running by then. A test that starts
  // several clients relies on the handle becoming empty with the old world: the next call then
  // makes a probe whose counters start at 0.
  ProbeScreen& Probe() {
    if (!_probe) _probe = engine::GameObject::Create("ProbeScreen")->AddComponent<ProbeScreen>();
    return *_probe;
  }
  // Sends once and steps until the reply has been answered.
  void SendAndWait() {
    ProbeScreen& probe = Probe();
    // Taken before sending, so only a new answer ends the wait. A wait that runs out is not
    // reported here and shows in the checks that follow.
    const int before = probe.answered;
    probe.Send();
    client->StepUntil([&] { return probe.answered > before; }, 3000);
  }
  static bool OverlayOn() {
    return LoadingUIController::_instance && LoadingUIController::_instance->GetGameObject().ActiveSelf();
  }
  void Reconnect() {
    client->StepSeconds(3.1f);  // the reconnect button takes taps 3 s after the dialog opens
    EXPECT_TRUE(client->Tap(kRetryButton));
  }

 private:
  engine::Handle<ProbeScreen> _probe;
};

// One row of the result code table: the code and what the player and the retry budget should see
// after a single request.
struct CodeCase {
  int code;
  bool networkError;       // the network-error dialog opens
  const char* popupTitle;  // the message popup's title key, or null
  // Counted from 3, so 2 means the reply spent one retry and 3 means it spent none.
  int budgetAfter;
  bool overlayAfter;  // 26 and 17 leave the caller's overlay on
};

TEST_F(ResponseConventionTest, EachResultCodeGetsItsAnswer) {
  // Code 24, for example, opens the network-error dialog, takes the budget from 3 to 2 and turns
  // the overlay off. Code 17 opens the update popup instead, leaves the budget at 3 and the
  // overlay on.
  const CodeCase cases[] = {
      {0, false, nullptr, 3, false},
      {8, true, nullptr, 2, false},  // only the account link defines 8
      {17, false, "Pop_Update_Title", 3, true},
      {24, true, nullptr, 2, false},  // only the nickname change defines 24 and 25
      {25, true, nullptr, 2, false},
      {26, false, "Pop_Maintenance_Title", 3, true},
      {-1, true, nullptr, 2, false},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code));
    StartInLobby();
    // Set by hand so that each row starts from the same budget, whatever the row before left.
    GameData::_networkErrorRetryCount = 3;
    // -1 is a marker of this table, not a code that is sent: it selects a reply that cannot be
    // read.
    if (c.code == -1) {
      server.Script(kTutorialPath, Unreadable());
    } else {
      // Code 26 comes with a maintenance window in its data, so it has its own builder.
      server.Script(kTutorialPath, c.code == 26 ? Maintenance() : Reply(c.code));
    }
    SendAndWait();
    EXPECT_EQ(NetworkErrorShown(), c.networkError);
    EXPECT_EQ(PopupShown(), c.popupTitle != nullptr);
    if (c.popupTitle) {
      EXPECT_EQ(TextAt(kPopupTitle), Text(c.popupTitle));
    }
    // Holds only because each row has a fresh probe; the success of row 0 would otherwise still be
    // counted in the later rows.
    EXPECT_EQ(Probe().succeeded, c.code == 0 ? 1 : 0);
    EXPECT_EQ(GameData::_networkErrorRetryCount, c.budgetAfter);
    EXPECT_EQ(OverlayOn(), c.overlayAfter);
    EndClient();
  }
}

TEST_F(ResponseConventionTest, ThreeDialogsThenTheRetryLimitMessageLeadsToTheTitleScene) {
  ClientRun& run = StartInLobby();
  // Scripted once, this reply answers all four requests of the test.
  server.Script(kTutorialPath, Unreadable());
  SendAndWait();
  // The first failure has already taken the budget from 3 to 2. Two reconnects bring it to 1 and
  // then 0, each with a new dialog. The third reconnect fails with nothing left, so the limit
  // message appears instead and the budget goes back to 3.
  for (int budget = 2; budget >= 0; --budget) {
    ASSERT_TRUE(NetworkErrorShown());
    EXPECT_EQ(GameData::_networkErrorRetryCount, budget);
    const int before = Probe().answered;
    Reconnect();
    // The reconnect turns the overlay on and repeats the same request.
    EXPECT_TRUE(OverlayOn());
    run.StepUntil([&] { return Probe().answered > before; }, 3000);
  }
  // One first send and three reconnects.
  EXPECT_EQ(Probe().sent, 4);
  EXPECT_FALSE(NetworkErrorShown());
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(TextAt(kPopupTitle), Text("Pop_Retry_Title"));
  EXPECT_EQ(GameData::_networkErrorRetryCount, 3);
  EXPECT_TRUE(run.Tap(kPopupOk));
  EXPECT_TRUE(run.StepUntil([&] { return run.ActiveScene() == "TitleScene"; }, 10));
}

TEST_F(ResponseConventionTest, ASuccessBetweenFailuresRefillsTheBudget) {
  ClientRun& run = StartInLobby();
  server.Script(kTutorialPath, Unreadable());
  SendAndWait();
  EXPECT_EQ(GameData::_networkErrorRetryCount, 2);
  // Replaces the unreadable reply before the reconnect, so the repeated request succeeds.
  server.Script(kTutorialPath, Reply(0));
  // Read after the first failure, so the difference below counts the repeated request alone.
  const int before = RequestsFor(kTutorialPath);
  Reconnect();
  run.StepUntil([&] { return Probe().succeeded == 1; }, 3000);
  EXPECT_EQ(RequestsFor(kTutorialPath), before + 1);
  EXPECT_EQ(GameData::_networkErrorRetryCount, 3);
  EXPECT_FALSE(OverlayOn());

  server.Script(kTutorialPath, Unreadable());
  SendAndWait();
  EXPECT_TRUE(NetworkErrorShown());
  // 2 and not 1: the success in between had put the budget back to 3.
  EXPECT_EQ(GameData::_networkErrorRetryCount, 2);
  // Close leads back to the title scene (in the background) with the overlay on.
  run.StepSeconds(0.1f);
  // Unlike the reconnect button, this one needs no 3 s wait.
  EXPECT_TRUE(run.Tap(kCloseButton));
  EXPECT_TRUE(OverlayOn());
  EXPECT_TRUE(run.StepUntil([&] { return run.ActiveScene() == "TitleScene"; }, 10));
}

TEST_F(ResponseConventionTest, MaintenanceOnAReloadRunsNeitherActionAndLeadsToTheTitleScene) {
  ClientRun& run = StartInLobby();
  server.Script("/user/1", Maintenance());
  // Starts below 3, so that the refill checked below can be seen.
  GameData::_networkErrorRetryCount = 1;
  // Waits for the popup, because neither action is expected to run and the default wait for one of
  // them would only run out.
  const ReloadOutcome outcome = Reload([] { return PopupShown(); });
  EXPECT_EQ(outcome.completed + outcome.failed, 0);
  EXPECT_EQ(GameData::_networkErrorRetryCount, 3);
  EXPECT_EQ(TextAt(kPopupTitle), Text("Pop_Maintenance_Title"));
  EXPECT_TRUE(run.Tap(kPopupOk));
  EXPECT_EQ(run.ActiveScene(), "TitleScene");
}

TEST_F(ResponseConventionTest, TheBackKeyOnTheMaintenancePopupAlsoLeadsToTheTitleScene) {
  ClientRun& run = StartInLobby();
  server.Script("/user/1", Maintenance());
  Reload([] { return PopupShown(); });
  ASSERT_TRUE(PopupShown());
  run.PressBackKey();
  // One more frame after the key press before the scene is checked.
  run.sim.Step();
  EXPECT_EQ(run.ActiveScene(), "TitleScene");
}

TEST_F(ResponseConventionTest, TheUpdatePopupOpensTheStorePageOfThePlatformAndTheScreenStays) {
  struct PlatformCase {
    // Compared by what the popup opens: each platform has its own store page.
    int platform;
    std::string page;
  };
  const auto& settings = SettingsFor("http://127.0.0.1:1");
  for (const PlatformCase& c : {PlatformCase{engine::Application::kPlatformAndroid, settings.GooglePlayUrl()},
                                PlatformCase{engine::Application::kPlatformIPhone, settings.AppStoreUrl()}}) {
    // The platform is set once the client has started but before the lobby loads.
    ClientRun& run = StartInLobby([&] { engine::Application::SetPlatform(c.platform); });
    server.Script("/user/1", Reply(17));
    const ReloadOutcome outcome = Reload([] { return PopupShown(); });
    EXPECT_EQ(outcome.completed + outcome.failed, 0);
    EXPECT_EQ(TextAt(kPopupTitle), Text("Pop_Update_Title"));
    EXPECT_TRUE(run.Tap(kPopupOk));
    // The cast to a reference throws if another kind of opener is installed, so the test cannot go
    // on with the wrong one.
    auto& urls =
        dynamic_cast<platform::services::HeadlessUrlOpener&>(platform::services::Services::Current().Urls());
    // Stops before index 0 is read from an empty list, and also rules out a page opened twice.
    ASSERT_EQ(urls.OpenedUrls().size(), 1u);
    EXPECT_EQ(urls.OpenedUrls()[0], c.page);
    // OK on the update popup keeps the lobby, where OK on the maintenance popup leaves it.
    EXPECT_EQ(run.ActiveScene(), "MenuScene_Photon");
    EndClient();
  }
}

TEST_F(ResponseConventionTest, TheBackKeyClosesTheUpdatePopupAndLeavesTheScreenAsItWas) {
  ClientRun& run = StartInLobby();
  server.Script("/user/1", Reply(17));
  Reload([] { return PopupShown(); });
  ASSERT_TRUE(PopupShown());
  run.PressBackKey();
  // Gives the popup time to close; the scene must still be the lobby afterwards, unlike with the
  // maintenance popup.
  run.StepSeconds(0.5f);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(run.ActiveScene(), "MenuScene_Photon");
}

}  // namespace
}  // namespace titletest
