/*
 * Takes one guest account through a session against a real development server process instead of
 * scripted replies. Each request goes through Call, which steps the world until the answer is in,
 * so requests run strictly one after another. Values from earlier replies feed later ones: the
 * user index from sign-in, a skin from the config, a skill from the chest. The order therefore
 * matters, and ASSERT stops the test where a later step needs the earlier result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "game/net/Cookie.h"
#include "game/net/NetSettings.h"
#include "game/net/ServerManager.h"
#include "game/net/protocol/AccountMessages.h"
#include "game/net/protocol/BootyMessages.h"
#include "game/net/protocol/GetConfig.h"
#include "game/net/protocol/GetUserInfo.h"
#include "game/net/protocol/PlayMessages.h"
#include "game/net/protocol/PurchaseMessages.h"
#include "game/net/protocol/SignInMessages.h"
#include "tests/game/net/NetTestBed.h"
#include "tests/testkit/devserver/DevServerProcess.h"

namespace {

using nettest::Reply;
namespace ToClient = WebProtocol::ToClient;

// Runs one request and returns its response once it has arrived.
template <class T, class Send>
T Call(testkit::SimulatedWorld& sim, Send send) {
  Reply<T> reply;
  send(reply.Delegate());
  // At most 5000 frames of at least 1 ms each, so a lost reply ends the wait after five seconds or
  // somewhat more. The sleep gives the server, a separate process, real time to answer.
  for (int frame = 0; frame < 5000 && reply.calls == 0; ++frame) {
    sim.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(reply.calls, 1);
  // A missing reply gives a default T, so the caller goes on to its own checks and does not read
  // an empty optional.
  return reply.response.value_or(T());
}

TEST(DevServerRoadTest, AGuestSignsInPlaysOpensAChestUpgradesASkillAndKeepsTheAccount) {
  if (!testkit::DevServerProcess::IsBuilt()) GTEST_SKIP() << "the development server is not built";
  testkit::DevServerProcess server;
  ASSERT_FALSE(server.BaseUrl().empty());
  testkit::SimulatedWorld sim;
  // The settings need the address of the running server, so they are made after it starts;
  // settings, server type and device are then in place before the first request.
  NetSettings::Use(nettest::TestSettings(
      {{"servers.DEV", server.BaseUrl()}, {"connectivity.probe_url", "http://127.0.0.1:1/"}}));
  ServerManager::UseServerTypeAtStartup(ServerManager::SERVER_TYPE::DEV);
  nettest::UseFixedDevice("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
  ServerManager& manager = *ServerManager::GetSharedInstance();
  using AUTHORIZE_ID_TYPE = ServerManager::AUTHORIZE_ID_TYPE;

  const auto signIn = Call<ToClient::Authorize>(
      sim, [&](ResponseDelegate d) { manager.Authorize(AUTHORIZE_ID_TYPE::GUEST, "", "1.0.0", d); });
  ASSERT_EQ(signIn.code, 0) << signIn.message;
  const int64_t user = signIn.user_idx;
  EXPECT_GT(user, 0);
  EXPECT_TRUE(Cookie::GetSharedInstance().IsSetCookie());

  const auto config = Call<ToClient::GetConfig>(sim, [&](ResponseDelegate d) { manager.GetConfig(user, d); });
  ASSERT_EQ(config.code, 0) << config.message;
  EXPECT_FALSE(config.configTanks.empty());
  // Takes the first skin listed for tank 1, the tank played below; 0 remains if the config lists
  // none.
  int32_t skin = 0;
  for (const auto& row : config.configTankSkins) {
    if (row.tank_idx == 1 && skin == 0) skin = row.skin_idx;
  }

  const auto state =
      Call<ToClient::GetUserInfo>(sim, [&](ResponseDelegate d) { manager.GetUserInfo(user, d); });
  ASSERT_EQ(state.code, 0) << state.message;
  ASSERT_TRUE(state.userInfo.has_value());
  const int32_t goldAtStart = state.userInfo->gold;

  // The battle tutorial's step hands out the chest the lobby's lesson opens.
  EXPECT_EQ(
      Call<ToClient::StepTutorial>(sim, [&](ResponseDelegate d) { manager.StepTutorial(user, d); }).code, 0);

  const auto begin =
      Call<ToClient::BeginPlay>(sim, [&](ResponseDelegate d) { manager.BeginPlay(user, 1, skin, d); });
  ASSERT_EQ(begin.code, 0) << begin.message;
  const auto end = Call<ToClient::EndPlay>(sim, [&](ResponseDelegate d) {
    manager.EndPlay(user, 1, {TankIdxCount(2, 1)}, 1, 2, 1, 0, 0, 5, 40, 75, 300, 120, std::nullopt, d);
  });
  ASSERT_EQ(end.code, 0) << end.message;
  EXPECT_EQ(end.tank_idx, 1);

  const auto chest = Call<ToClient::GetBooty>(sim, [&](ResponseDelegate d) { manager.GetBooty(user, 1, d); });
  ASSERT_EQ(chest.code, 0) << chest.message;
  ASSERT_TRUE(chest.reward.has_value());
  ASSERT_FALSE(chest.reward->skills.empty());
  // The upgrade below uses a skill this chest just gave.
  const int32_t skill = chest.reward->skills.front().first;

  const auto upgrade =
      Call<ToClient::UpgradeSkill>(sim, [&](ResponseDelegate d) { manager.UpgradeSkill(user, skill, d); });
  EXPECT_EQ(upgrade.code, 0) << upgrade.message;

  const auto after =
      Call<ToClient::GetUserInfo>(sim, [&](ResponseDelegate d) { manager.GetUserInfo(user, d); });
  ASSERT_EQ(after.code, 0);
  // Only a difference is required, not a direction or an amount.
  EXPECT_NE(after.userInfo->gold, goldAtStart);
  EXPECT_FALSE(after.userSkills.empty());

  // The device identifier is unchanged, so a second guest sign-in must find the same account and
  // not create another.
  const auto again = Call<ToClient::Authorize>(
      sim, [&](ResponseDelegate d) { manager.Authorize(AUTHORIZE_ID_TYPE::GUEST, "", "1.0.0", d); });
  ASSERT_EQ(again.code, 0);
  EXPECT_EQ(again.user_idx, user);
}

}  // namespace
