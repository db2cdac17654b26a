// The title scene's own answers to its three requests, against a scripted game server.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/PreferenceStore.h"
#include "game/app/title/VorrakManager.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/match/PhotonMatchingManager.h"
#include "game/types/SocialAuthType.h"
#include "platform/json/JsonText.h"
#include "platform/services/HeadlessSignIn.h"
#include "platform/services/Services.h"
#include "tests/game/app/title/ScriptedServerTest.h"

namespace titletest {
namespace {

using Json = platform::json::Json;

constexpr const char* kRetryButton = "DialogCanvas/NetworkErrorPopupUI/RetryButton";
constexpr const char* kCloseButton = "DialogCanvas/NetworkErrorPopupUI/CancelButton";
constexpr const char* kDialogTitle = "DialogCanvas/NetworkErrorPopupUI/TitleText";
constexpr const char* kPopupOk = "DialogCanvas/PopupUI/OkButton";
constexpr const char* kStatusLine = "TitleCanvas/NetworkStateText";

class TitleScriptedTest : public ScriptedServerTest {
 protected:
  // Stores consent before any client starts, so the road goes straight to sign-in. The base
  // constructor has opened the preferences by then.
  TitleScriptedTest() { engine::Preferences::SetInt("IsCheckTerm", 1); }

  ClientRun& StartTitle(std::optional<platform::services::SignInScript> signIn = std::nullopt) {
    ClientRun& run = StartClient(server.BaseUrl());
    if (signIn) {
      // Has to happen between creating the client and loading the title: the sign-in object needs
      // the new run's world, and the title scene must find it in place when it starts to sign in.
      platform::services::Services::Current().SetSignIn(
          std::make_unique<platform::services::HeadlessSignIn>(run.World(), *signIn));
    }
    run.LoadTitle();
    return run;
  }
  bool InLobby() { return client->ActiveScene() == "MenuScene_Photon"; }
  // Waits for at least `count` requests since the server's list was last cleared. Tests that need
  // an exact number compare RequestsFor afterwards.
  bool WaitFor(const std::string& path, int count) {
    return client->StepUntil([&] { return RequestsFor(path) >= count; }, 3000);
  }
  // The sign-in body the server received last.
  Json LastSignIn() const {
    std::string plain;
    // Each /auth request overwrites the one before, so the last body is left at the end. A body
    // that does not parse comes back as a default Json.
    for (const testkit::GameServerRequest& request : server.Requests()) {
      if (request.path == "/auth") plain = request.plain;
    }
    return platform::json::JsonText::Parse(plain).value_or(Json());
  }
  // Lets 3.1 s of simulated time pass, then taps. A test that wants a different answer to the
  // retry has to script it before calling this.
  void Reconnect() {
    client->StepSeconds(3.1f);
    EXPECT_TRUE(client->Tap(kRetryButton));
  }
};

TEST_F(TitleScriptedTest, AFailedSignInOffersOnlyReconnectWhichRepeatsTheSameSignIn) {
  server.Script("/auth", Unreadable());
  ClientRun& run = StartTitle();
  ASSERT_TRUE(WaitFor("/auth", 1));
  ASSERT_TRUE(run.StepUntil([] { return NetworkErrorShown(); }, 300));
  EXPECT_EQ(TextAt(kDialogTitle), Text("Pop_Login_Title"));
  // With the close button hidden, Reconnect is the one way on from a failed sign-in; later
  // failures on the road show both buttons.
  EXPECT_FALSE(At(kCloseButton)->ActiveSelf());
  EXPECT_EQ(TextAt(kStatusLine), Text("Loading_01"));
  const Json first = LastSignIn();
  Reconnect();
  ASSERT_TRUE(WaitFor("/auth", 2));
  // WaitFor has seen the second /auth, so LastSignIn now reads the retry's body, which must equal
  // the first.
  EXPECT_EQ(LastSignIn(), first);
  EXPECT_EQ(RequestsFor("/config/1"), 0);
}

TEST_F(TitleScriptedTest, ASignInSuccessWithoutDataIsAFailedSignInThatAsksForNoConfiguration) {
  GameData::_userIndex = 5;
  server.Script("/auth", Reply(0));
  ClientRun& run = StartTitle();
  ASSERT_TRUE(WaitFor("/auth", 1));
  ASSERT_TRUE(run.StepUntil([] { return NetworkErrorShown(); }, 300));
  EXPECT_EQ(TextAt(kDialogTitle), Text("Pop_Login_Title"));
  EXPECT_EQ(GameData::_userIndex, 5);
  EXPECT_EQ(Count("Authorize reply without a user index"), 1);
  run.StepSeconds(1);
  // If the missing user index were read as 0, the next request would go to /config/0, so that is
  // the path to watch.
  EXPECT_EQ(RequestsFor("/config/0"), 0);
  Reconnect();
  ASSERT_TRUE(WaitFor("/auth", 2));
}

TEST_F(TitleScriptedTest, AStoredPlatformSignInSendsTheAccountIdOrGoesOnAsAGuest) {
  struct SignInCase {
    const char* name;
    platform::services::SignInOutcome outcome;
    int platform;
    // Also names the body field expected to carry the account id.
    const char* idKey;  // null: a guest sign-in
  };
  const SignInCase cases[] = {
      {"failed platform sign-in", platform::services::SignInOutcome::Failure,
       engine::Application::kPlatformAndroid, nullptr},
      {"Android game service", platform::services::SignInOutcome::Success,
       engine::Application::kPlatformAndroid, "google_id"},
      {"iPhone game centre", platform::services::SignInOutcome::Success, engine::Application::kPlatformIPhone,
       "gamecenter_id"},
  };
  for (const SignInCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The stored kind is GooglePlay in all three cases, including the iPhone one, which shows that
    // the field name follows the platform and not the stored kind.
    GameData::SetSocialAuthenticateType(SocialAuthType::GooglePlay);
    engine::Application::SetPlatform(c.platform);
    platform::services::SignInScript script;
    script.outcome = c.outcome;
    // Starts the count again for this case; otherwise WaitFor would be satisfied at once by an
    // earlier case's /auth.
    server.ClearRequests();
    StartTitle(script);
    ASSERT_TRUE(WaitFor("/auth", 1));
    const Json body = LastSignIn();
    // Both fields are checked in every case, so an id under the wrong name fails too. For the
    // iPhone case google_id must be absent and gamecenter_id present; for the guest both must be
    // absent.
    EXPECT_EQ(body.contains("google_id"), c.idKey != nullptr && std::string(c.idKey) == "google_id");
    EXPECT_EQ(body.contains("gamecenter_id"), c.idKey != nullptr && std::string(c.idKey) == "gamecenter_id");
    if (c.idKey) {
      EXPECT_EQ(body[c.idKey], script.userId);
    }
    // The stored kind stays, so the next start tries the platform again.
    EXPECT_EQ(GameData::GetSocialAuthenticateType(), SocialAuthType::GooglePlay);
    // Ends this client before the next case clears the request list, so none of its requests can
    // be counted there.
    EndClient();
  }
}

TEST_F(TitleScriptedTest, AFailedConfigurationIsRetriedAndAppliedOnceOnItsFirstSuccess) {
  server.Script("/config/1", Unreadable());
  ClientRun& run = StartTitle();
  ASSERT_TRUE(WaitFor("/config/1", 1));
  ASSERT_TRUE(run.StepUntil([] { return NetworkErrorShown(); }, 300));
  EXPECT_EQ(TextAt(kDialogTitle), Text("Pop_Network_Title"));
  EXPECT_TRUE(At(kCloseButton)->ActiveSelf());
  EXPECT_EQ(TextAt(kStatusLine), Text("Loading_02"));
  // Scripted before the retry is sent, so the second request gets the good reply.
  ScriptConfig(config);
  Reconnect();
  EXPECT_EQ(TextAt(kStatusLine), Text("Loading_02"));
  ASSERT_TRUE(run.StepUntil([&] { return InLobby(); }));
  // One failed request and one retry; a further request would mean the configuration was asked for
  // again after its success.
  EXPECT_EQ(RequestsFor("/config/1"), 2);
  EXPECT_EQ(Count("Event Date : "), 1);  // one ruby sale row, logged once
  EXPECT_EQ(GameConfig::_pathNoteString, config["patch_note"][0]["note"]);
}

TEST_F(TitleScriptedTest, ASuccessWithoutConfigurationRecordsIsAFailureThatAppliesNothing) {
  server.Script("/config/1", Reply(0));
  // Does not use StartTitle, because the marker note has to be written after the client's world
  // exists and before the title scene loads.
  ClientRun& run = StartClient(server.BaseUrl());
  GameConfig::_pathNoteString = "before";
  run.LoadTitle();
  ASSERT_TRUE(WaitFor("/config/1", 1));
  ASSERT_TRUE(run.StepUntil([] { return NetworkErrorShown(); }, 300));
  // The count starts at 3, so one failure leaves 2.
  EXPECT_EQ(GameData::_networkErrorRetryCount, 2);
  EXPECT_EQ(GameConfig::_pathNoteString, "before");
  EXPECT_EQ(RequestsFor("/user/1"), 0);
}

TEST_F(TitleScriptedTest, ClosingTheDialogStartsTheTitleSceneAgainAtOnce) {
  server.Script("/user/1", Unreadable());
  ClientRun& run = StartTitle();
  ASSERT_TRUE(WaitFor("/user/1", 1));
  ASSERT_TRUE(run.StepUntil([] { return NetworkErrorShown(); }, 300));
  EXPECT_EQ(TextAt(kStatusLine), Text("Loading_03"));
  server.Script("/user/1", Reply(0, userInfo));
  run.StepSeconds(0.1f);
  int titleLoads = 0;
  // Added after the first load of the title scene, so it counts reloads alone.
  run.World().Scenes().AddLoadedListener(
      [&](const std::string& scene) { titleLoads += scene == "TitleScene"; });
  const engine::Handle<PhotonMatchingManager> matching = PhotonMatchingManager::_instance;
  // Counted before the tap and compared after the reload, so the test depends on the number
  // staying the same and not on a particular number.
  const int managers = static_cast<int>(run.World().FindObjectsOfType<VorrakManager>().size());
  EXPECT_TRUE(run.Tap(kCloseButton));
  EXPECT_EQ(titleLoads, 1);  // at the end of the frame of the tap
  // The run-long managers stay; the reloaded scene's own copies remove themselves.
  run.sim.Step();
  EXPECT_TRUE(PhotonMatchingManager::_instance == matching);
  EXPECT_EQ(run.World().FindObjectsOfType<PhotonMatchingManager>().size(), 1u);
  EXPECT_EQ(static_cast<int>(run.World().FindObjectsOfType<VorrakManager>().size()), managers);
  // The title scene loaded again signs in again.
  ASSERT_TRUE(WaitFor("/auth", 2));
  ASSERT_TRUE(run.StepUntil([&] { return InLobby(); }));
}

TEST_F(TitleScriptedTest, AReloadFailureIsRetriedFromTheDialog) {
  server.Script("/user/1", Unreadable());
  ClientRun& run = StartTitle();
  ASSERT_TRUE(WaitFor("/user/1", 1));
  ASSERT_TRUE(run.StepUntil([] { return NetworkErrorShown(); }, 300));
  server.Script("/user/1", Reply(0, userInfo));
  Reconnect();
  ASSERT_TRUE(run.StepUntil([&] { return InLobby(); }));
  EXPECT_EQ(RequestsFor("/user/1"), 2);
  // One /auth against two /user/1 requests: the retry repeats the failed step and does not start
  // the road over, unlike the close button.
  EXPECT_EQ(RequestsFor("/auth"), 1);
}

TEST_F(TitleScriptedTest, MaintenanceAtSignInStopsTheRoadUntilItsOkReloadsTheTitleScene) {
  server.Script("/auth", Maintenance());
  ClientRun& run = StartTitle();
  ASSERT_TRUE(WaitFor("/auth", 1));
  ASSERT_TRUE(run.StepUntil([] { return PopupShown(); }, 300));
  // Keeps frames running with the popup open, so a road that went on regardless would ask for the
  // configuration here.
  run.StepSeconds(2);
  EXPECT_EQ(RequestsFor("/config/1"), 0);
  // Maintenance is told through the message popup, not through the dialog that offers a retry.
  EXPECT_FALSE(NetworkErrorShown());
  EXPECT_TRUE(run.Tap(kPopupOk));
  ASSERT_TRUE(WaitFor("/auth", 2));
}

TEST_F(TitleScriptedTest, TickingAgainWhileTheConsentPanelClosesStartsNoSecondRoad) {
  // Takes back the consent stored by the constructor, before the title scene can read it.
  engine::Preferences::DeleteKey("IsCheckTerm");
  ClientRun& run = StartTitle();
  ASSERT_TRUE(run.StepUntil([] { return ConsentShown(); }, 60));
  run.StepSeconds(0.5f);
  EXPECT_TRUE(run.Tap("TitleCanvas/TermUI/PolicyAgreeButton"));
  EXPECT_TRUE(run.Tap("TitleCanvas/TermUI/TermAgreeButton"));
  // Within the 0.25 s close: untick and tick again.
  EXPECT_TRUE(run.Tap("TitleCanvas/TermUI/TermAgreeButton"));
  EXPECT_TRUE(run.Tap("TitleCanvas/TermUI/TermAgreeButton"));
  ASSERT_TRUE(run.StepUntil([&] { return InLobby(); }));
  // Goes on past the lobby, so a second road started by the extra ticks has time to show in the
  // request counts.
  run.StepSeconds(1.5f);
  EXPECT_EQ(RequestsFor("/auth"), 1);
  EXPECT_EQ(RequestsFor("/user/1"), 1);
}

}  // namespace
}  // namespace titletest
