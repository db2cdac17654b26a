// The developer screens: what their buttons send, and that they act only against the DEV server.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "game/devtools/DevGui.h"
#include "game/devtools/OAnalyticsTest.h"
#include "game/devtools/test.h"
#include "game/net/Cookie.h"
#include "game/net/LogRedaction.h"
#include "game/net/NetSettings.h"
#include "game/net/ServerManager.h"
#include "platform/http/HttpService.h"
#include "platform/json/JsonText.h"
#include "platform/settings/DeploymentSettings.h"
#include "platform/settings/ServerType.h"
#include "tests/testkit/core/SimulatedWorld.h"
#include "tests/testkit/gameserver/ScriptedGameServer.h"

namespace {

using Json = platform::json::Json;
using platform::settings::DeploymentSettings;

DeploymentSettings Shipped() {
  return *DeploymentSettings::Load(DeploymentSettings::DefaultPath());
}

// DEV and QA share one scripted server, so this path prefix is what tells a QA request from a DEV
// one.
constexpr const char* kQaBase = "/qa-base";
constexpr const char* kOnlyInDevelopmentBuilds = "the developer screens run only in development builds";

class DevToolsTest : public testing::Test {
 protected:
  // gtest runs this after the constructor, so the server and the world are already up when a test
  // is skipped.
  void SetUp() override {
    if (!LogRedaction::kDevelopmentBuild) GTEST_SKIP() << kOnlyInDevelopmentBuilds;
  }

  // The settings must be in place before a screen starts, or its requests would go to the shipped
  // addresses. The connectivity probe gets a different address from the scripted server, so it
  // does not add to the request counts that the tests compare exactly. Clearing the shared cookie
  // and seeding the random generator keeps one test from affecting the next.
  DevToolsTest() : server(Shipped().EncoderKey(), Shipped().EncoderIv()) {
    EXPECT_TRUE(server.Start());
    DeploymentSettings settings = Shipped();
    EXPECT_TRUE(settings.Override("servers.DEV", server.BaseUrl()));
    EXPECT_TRUE(settings.Override("servers.QA", server.BaseUrl() + kQaBase));
    EXPECT_TRUE(settings.Override("analytics.url", server.BaseUrl() + "/store/"));
    EXPECT_TRUE(settings.Override("connectivity.probe_url", "http://127.0.0.1:1/"));
    NetSettings::Use(settings);
    Cookie::GetSharedInstance().ClearCookie();
    ServerManager::UseServerTypeAtStartup(ServerManager::SERVER_TYPE::DEV);
    sim.World().Service<platform::http::HttpService>();
    engine::Random::InitState(7);
  }

  template <class Screen>
  Screen& Place() {
    Screen* screen = engine::GameObject::Create("DevScreen")->AddComponent<Screen>();
    sim.Step(2);  // the first frame draws the buttons
    return *screen;
  }
  // The request screen probes the QA server once when it starts.
  test& PlaceRequestScreen() {
    test& screen = Place<test>();
    // The probe is request number 1, so the totals passed to Press after this start at 2.
    WaitForRequests(1);
    return screen;
  }
  void WaitForRequests(size_t requests) {
    // Gives up after 3000 frames without failing, so callers check the count themselves. The sleep
    // gives the server and the HTTP traffic real time, because simulated steps may pass in far
    // less.
    for (int frame = 0; frame < 3000 && server.RequestCount() < requests; ++frame) {
      sim.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Presses the button as a finger does, then waits until the server has seen `requests` requests
  // (a short while when the press must send nothing).
  void Press(const std::string& title, size_t requests) {
    // The requests argument is a running total since the server started, not the number this press
    // sends. A missing button ends only this helper, and the test goes on to its own checks.
    const std::optional<engine::Vector2> point = DevGui::Current().TouchPoint(title);
    ASSERT_TRUE(point) << title << " is not drawn";
    engine::Input::Current().TouchDown(1, *point);
    engine::Input::Current().TouchUp(1, *point);
    sim.Step(2);
    if (requests > server.RequestCount()) WaitForRequests(requests);
    // These frames run whether or not a request was awaited: they let a reply arrive, or an
    // unwanted request show up before the caller compares the count.
    for (int frame = 0; frame < 20; ++frame) {
      sim.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // The last request the server saw; a test that expected one and got none fails, not crashes.
  testkit::GameServerRequest Last() {
    const auto requests = server.Requests();
    if (requests.empty()) {
      ADD_FAILURE() << "the server has seen no request";
      return {};
    }
    return requests.back();
  }
  static Json Body(const testkit::GameServerRequest& request) {
    return platform::json::JsonText::Parse(request.plain).value_or(Json());
  }

  // Members are destroyed in reverse order, so the world and its HTTP service go before the server
  // they talk to.
  testkit::ScriptedGameServer server;
  testkit::SimulatedWorld sim;
  engine::LogCapture log;
};

TEST_F(DevToolsTest, TheScreenProbesTheQaServerAndSendsForUserOneUntilAuthorized) {
  PlaceRequestScreen();
  // The probe of the first frame goes to the QA environment's base address.
  ASSERT_EQ(server.RequestCount(), 1u);
  EXPECT_EQ(Last().method, "GET");
  EXPECT_EQ(Last().path, kQaBase);

  Press("GetUserInfo", 2);
  EXPECT_EQ(Last().path, "/user/1");

  Json signedIn = Json::object();
  signedIn["user_idx"] = 42;
  // The reply has to be scripted before the press, because the press sends the request. Its
  // user_idx of 42 replaces the 1 used so far, which the last request of this test shows in its
  // path.
  server.Script("/auth", testkit::ScriptedReply::Envelope(0, "success", signedIn));
  Press("Authorize", 3);
  EXPECT_EQ(Last().path, "/auth");
  EXPECT_EQ(Body(Last())["version"], "0.9.5");
  // The reply comes back on the HTTP pump; a busy machine may take longer than the press's frames.
  for (int frame = 0; frame < 3000 && !log.Contains("user_idx : 42"); ++frame) {
    sim.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(log.Contains("user_idx : 42"));
  Press("GetUserInfo", 4);
  EXPECT_EQ(Last().path, "/user/42");
}

TEST_F(DevToolsTest, EndPlayReportsNoDestroyedTanksAndOneRandomSkillUse) {
  PlaceRequestScreen();
  for (int press = 0; press < 4; ++press) {
    // The total is taken afresh for each press, so every pass waits for exactly one more request.
    Press("EndPlay", server.RequestCount() + 1);
    const Json body = Body(Last());
    EXPECT_EQ(Last().path, "/user/1/play/end");
    EXPECT_EQ(body["destroy_tank_idxes"], Json::array());
    EXPECT_EQ(body["crown"], 20);
    EXPECT_EQ(body["gold"], 10);
    // The skill and the count are drawn at random, so only the ranges are checked, 1 to 5 and 1 to
    // 2, both ends included.
    const int skill = body["use_skill_idx"]["skill_idx"].get<int>();
    const int count = body["use_skill_idx"]["count"].get<int>();
    EXPECT_GE(skill, 1);
    EXPECT_LE(skill, 5);
    EXPECT_GE(count, 1);
    EXPECT_LE(count, 2);
  }
}

TEST_F(DevToolsTest, TheFixedTestIdentitiesAreSettingsAndEmptyOnesSendNothing) {
  test& screen = PlaceRequestScreen();
  const size_t before = server.RequestCount();
  // Passing the unchanged total skips the wait, and only the short run of extra frames remains to
  // catch a request.
  Press("ChooseAuth", before);
  Press("ChangeNickname", before);
  EXPECT_EQ(server.RequestCount(), before);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ChooseAuth needs"));
  screen._testNickname = "시험닉네임";
  Press("ChangeNickname", before + 1);
  EXPECT_EQ(Last().path, "/user/1/change_nickname");
}

TEST_F(DevToolsTest, TheAnalyticsScreenSetsItsAppKeyAndPostsOneDocument) {
  Place<OAnalyticsTest>();
  // Setting the key sends nothing, and this screen sends no request of its own at the start, so
  // SET produces request number 1.
  Press("APPKEY", server.RequestCount());
  Press("SET", 1);
  ASSERT_EQ(server.RequestCount(), 1u);
  EXPECT_EQ(Last().path, "/store/glimmet/SET/");
  EXPECT_EQ(platform::json::JsonText::Parse(Last().body).value_or(Json())["a"], "b");
}

struct GateCase {
  ServerManager::SERVER_TYPE type;
  bool acts;
};

// gtest finds this by argument lookup and prints the server type in failure messages instead of
// the raw bytes of the struct.
void PrintTo(const GateCase& c, std::ostream* out) {
  *out << platform::settings::ServerTypeName(static_cast<int>(c.type));
}

class DevToolsGateTest : public DevToolsTest, public testing::WithParamInterface<GateCase> {};

TEST_P(DevToolsGateTest, TheScreensActAgainstTheDevAndQaServersOnly) {
  // Replaces the DEV type set by the fixture's constructor, and has to come before the screens are
  // placed.
  ServerManager::UseServerTypeAtStartup(GetParam().type);
  Place<test>();
  Place<OAnalyticsTest>();
  sim.Step(10);
  EXPECT_EQ(DevGui::Current().TouchPoint("Authorize").has_value(), GetParam().acts);
  EXPECT_EQ(DevGui::Current().TouchPoint("SET").has_value(), GetParam().acts);
  // Each of the two screens logs its refusal once, hence 2, even though ten more frames run.
  EXPECT_EQ(log.Count("sends to the DEV or QA server only"), GetParam().acts ? 0 : 2);
  // The only request either screen sends by itself is the QA probe.
  if (GetParam().acts) WaitForRequests(1);
  EXPECT_EQ(server.RequestCount(), GetParam().acts ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(ServerTypes, DevToolsGateTest,
                         testing::Values(GateCase{ServerManager::SERVER_TYPE::DEV, true},
                                         GateCase{ServerManager::SERVER_TYPE::QA, true},
                                         GateCase{ServerManager::SERVER_TYPE::TEST, false},
                                         GateCase{ServerManager::SERVER_TYPE::LIVE, false}),
                         [](const testing::TestParamInfo<GateCase>& info) {
                           return std::string(
                               platform::settings::ServerTypeName(static_cast<int>(info.param.type)));
                         });

class ReleaseDevToolsTest : public DevToolsTest {
 protected:
  // Replaces the inherited check without calling it: the two conditions are opposites, so applying
  // both would skip the test in every build.
  void SetUp() override {
    if (LogRedaction::kDevelopmentBuild) GTEST_SKIP() << "a development build runs the developer screens";
  }
};

TEST_F(ReleaseDevToolsTest, OutsideDevelopmentBuildsTheScreensDrawNothingAndSendNothing) {
  Place<test>();
  Place<OAnalyticsTest>();
  sim.Step(10);
  EXPECT_FALSE(DevGui::Current().TouchPoint("Authorize"));
  EXPECT_FALSE(DevGui::Current().TouchPoint("SET"));
  EXPECT_EQ(server.RequestCount(), 0u);
  EXPECT_EQ(log.Count("is off: not a development build"), 2);
}

}  // namespace
