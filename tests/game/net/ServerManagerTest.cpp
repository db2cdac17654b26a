/*
 * Checks how the ServerManager instance comes to life and which base URL it gets. The server type
 * is a static choice that has to be made before GetSharedInstance creates the instance, so the
 * tests open a fresh SimulatedWorld wherever they need a new one. The last test sends a real
 * request with the base URL removed.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/net/InternetChecker.h"
#include "game/net/NetSettings.h"
#include "game/net/ServerManager.h"
#include "tests/game/net/NetTestBed.h"

namespace {

using engine::LogCapture;
using nettest::NetTestBed;
using SERVER_TYPE = ServerManager::SERVER_TYPE;

TEST(ServerManagerTest, OneInstanceThatSurvivesSceneLoadsWithItsBaseUrlFromCreation) {
  NetTestBed bed;
  ServerManager* manager = ServerManager::GetSharedInstance();
  EXPECT_EQ(ServerManager::GetSharedInstance(), manager);
  EXPECT_EQ(manager->GetGameObject().GetName(), "ServerManager");
  EXPECT_TRUE(manager->GetGameObject().IsPersistent());
  // Before its first frame, so a request sent at once has somewhere to go.
  EXPECT_EQ(manager->GetConnectURL(), bed.Server().BaseUrl());
  EXPECT_EQ(manager->GetServerType(), SERVER_TYPE::DEV);

  // The first frame must bring up the InternetChecker object and leave the base URL as it was.
  bed.Sim().Step();
  EXPECT_NE(bed.Sim().World().Find("InternetChecker"), nullptr);
  EXPECT_EQ(manager->GetConnectURL(), bed.Server().BaseUrl());
}

TEST(ServerManagerTest, EachServerTypeTakesItsBaseUrlAndOneOutsideTheTableNone) {
  const auto settings = nettest::TestSettings({});
  struct Case {
    SERVER_TYPE type;
    std::string url;
  };
  // Types DEV to LIVE map to settings entries 0 to 3. The cast value 7 lies outside them and must
  // give an empty URL.
  const std::vector<Case> table = {
      {SERVER_TYPE::DEV, settings.BaseUrl(0)}, {SERVER_TYPE::TEST, settings.BaseUrl(1)},
      {SERVER_TYPE::QA, settings.BaseUrl(2)},  {SERVER_TYPE::LIVE, settings.BaseUrl(3)},
      {static_cast<SERVER_TYPE>(7), ""},
  };
  for (const Case& row : table) {
    SCOPED_TRACE(static_cast<int>(row.type));
    // A new world for each row, so that the row gets its own instance.
    testkit::SimulatedWorld sim;
    NetSettings::Use(nettest::TestSettings({{"connectivity.probe_url", "http://127.0.0.1:1/"}}));
    // Has to come before the instance is requested, since the type is fixed at creation.
    ServerManager::UseServerTypeAtStartup(row.type);
    ServerManager* manager = ServerManager::GetSharedInstance();
    sim.Step();
    EXPECT_EQ(manager->GetServerType(), row.type);
    EXPECT_EQ(manager->GetConnectURL(), row.url);
  }
  // Puts the default back, because the static choice would otherwise carry over into later tests.
  ServerManager::UseServerTypeAtStartup(SERVER_TYPE::LIVE);
}

TEST(ServerManagerTest, LiveIsTheDefaultAndTheTypeIsChosenOnlyBeforeTheInstanceExists) {
  NetTestBed bed;
  ServerManager::UseServerTypeAtStartup(SERVER_TYPE::LIVE);
  {
    testkit::SimulatedWorld sim;
    ServerManager* manager = ServerManager::GetSharedInstance();
    EXPECT_EQ(manager->GetServerType(), SERVER_TYPE::LIVE);
    // Capture starts after creation, so the warning found can only come from the late call below.
    LogCapture log;
    ServerManager::UseServerTypeAtStartup(SERVER_TYPE::DEV);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "start-up only"));
    EXPECT_EQ(manager->GetServerType(), SERVER_TYPE::LIVE);
  }
}

TEST(ServerManagerTest, WithoutABaseUrlTheRequestGoesToTheBarePath) {
  NetTestBed bed;
  bed.Manager().SetConnectURL("");
  LogCapture log;
  int code = 0;
  // The code starts at 0, the success value, so the wait ends only when a failure code is
  // delivered.
  bed.Manager().GetUserInfo(42, [&](WebProtocol::Response& response) { code = response.code; });
  ASSERT_TRUE(bed.StepUntil([&] { return code != 0; }));
  EXPECT_EQ(code, -1);
  EXPECT_TRUE(log.Contains("[[AsyncProtocol]] /user/42 Request end"));
}

}  // namespace
