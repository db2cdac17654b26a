#pragma once

#include <functional>
#include <string>

#include "platform/json/Json.h"
#include "tests/game/app/title/TitleFixture.h"
#include "tests/testkit/gameserver/ScriptedGameServer.h"

namespace titletest {

// A client against a scripted game server that answers sign-in (user 1), configuration and user
// state from the fixtures until a test scripts otherwise.
class ScriptedServerTest : public TitleTest {
 protected:
  ScriptedServerTest();
  void TearDown() override { EndClient(); }

  // Starts the client, loads the Korean table and opens the lobby scene directly, signed in as user 1;
  // `prepare` sets the client's state in its world before the lobby opens.
  ClientRun& StartInLobby(const std::function<void()>& prepare = {});
  // Sends a user-state reload and steps until one of its actions ran, or until `done` holds when
  // given (a reply that runs neither), within a bounded number of frames.
  struct ReloadOutcome {
    int completed = 0;
    int failed = 0;
  };
  ReloadOutcome Reload(const std::function<bool()>& done = {});

  void ScriptUserInfo(const platform::json::Json& data) { server.Script("/user/1", Reply(0, data)); }
  void ScriptConfig(const platform::json::Json& data) { server.Script("/config/1", Reply(0, data)); }
  // Maintenance (26) needs its window in the data.
  static testkit::ScriptedReply Reply(int code, const platform::json::Json& data = platform::json::Json());
  static testkit::ScriptedReply Maintenance();
  // A reply the transport cannot read: code -1.
  static testkit::ScriptedReply Unreadable() { return {500, "", false, {}}; }
  // The number of requests the server has seen for `path`.
  int RequestsFor(const std::string& path) const;
  // The current table's text of a key.
  static std::string Text(const std::string& key);

  testkit::ScriptedGameServer server;
  platform::json::Json userInfo = LoadFixture("get_user_info_data.json");
  platform::json::Json config = LoadFixture("get_config_data.json");
};

}  // namespace titletest
