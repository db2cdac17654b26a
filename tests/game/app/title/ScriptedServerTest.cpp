/*
 * Runs a client against a local server whose replies the test writes in advance. The constructor
 * starts the server and scripts sign-in, configuration and user info, so a test only replaces the
 * replies it cares about. StartInLobby then brings the client straight to the lobby scene, and
 * Reload and RequestsFor let a test fetch the user info again and count what the server received.
 */
#include "tests/game/app/title/ScriptedServerTest.h"

#include <memory>

#include "game/app/shell/LocalizationManager.h"
#include "game/app/shell/LocalizationManagerBuilder.h"
#include "game/app/title/VorrakManager.h"
#include "game/data/GameData.h"
#include "game/scenes/LobbyScene.h"

namespace titletest {

namespace {

std::string Key() {
  return SettingsFor("http://127.0.0.1:1").EncoderKey();
}
std::string Iv() {
  return SettingsFor("http://127.0.0.1:1").EncoderIv();
}

}  // namespace

// The server takes key and IV from the same settings source the tests use, since both ends have to
// agree on them.
ScriptedServerTest::ScriptedServerTest() : server(Key(), Iv()) {
  EXPECT_TRUE(server.Start());
  platform::json::Json signIn = platform::json::Json::object();
  signIn["user_idx"] = 1;
  server.Script("/auth",
                Reply(0, signIn).WithHeader("Set-Cookie", "VORRAK_SESSION=0123456789abcdef; Path=/"));
  ScriptConfig(config);
  ScriptUserInfo(userInfo);
}

testkit::ScriptedReply ScriptedServerTest::Reply(int code, const platform::json::Json& data) {
  return testkit::ScriptedReply::Envelope(code, code == 0 ? "success" : "refused", data);
}

testkit::ScriptedReply ScriptedServerTest::Maintenance() {
  platform::json::Json window = platform::json::Json::object();
  window["begin_second"] = 0;
  window["end_second"] = 3600;
  platform::json::Json data = platform::json::Json::object();
  data["maintenance"] = window;
  return Reply(26, data);
}

ClientRun& ScriptedServerTest::StartInLobby(const std::function<void()>& prepare) {
  ClientRun& run = StartClient(server.BaseUrl());
  // Set before prepare runs, so a test can still override it. The language table follows and the
  // scene comes last, so the lobby finds both when it loads.
  GameData::_userIndex = 1;
  if (prepare) prepare();
  LocalizationManagerBuilder::Build()->LoadScript(SystemLanguage::Korean);
  run.World().Scenes().LoadScene(LobbyScene::kName);
  run.sim.Step();
  // The dialogs hide themselves 0.25 s after their first frame.
  run.StepSeconds(0.5f);
  return run;
}

ScriptedServerTest::ReloadOutcome ScriptedServerTest::Reload(const std::function<bool()>& done) {
  // Shared with the actions, which may outlive a reload whose wait ran out.
  auto outcome = std::make_shared<ReloadOutcome>();
  VorrakManager::GetSharedInstance()->GetUserInfo([outcome] { ++outcome->completed; },
                                                  [outcome] { ++outcome->failed; });
  client->StepUntil(
      done ? done : [&] { return outcome->completed + outcome->failed > 0; }, 3000);
  // One more frame settles the transport.
  client->sim.Step();
  // Returns a copy, so an action that runs later no longer changes what the test holds.
  return *outcome;
}

int ScriptedServerTest::RequestsFor(const std::string& path) const {
  int count = 0;
  // The whole path must match: a request for /user/1/tutorial does not count for /user/1.
  for (const testkit::GameServerRequest& request : server.Requests()) count += request.path == path ? 1 : 0;
  return count;
}

std::string ScriptedServerTest::Text(const std::string& key) {
  return LocalizationManager::_instance->GetLocalizedString(key).value_or("<missing " + key + ">");
}

}  // namespace titletest
