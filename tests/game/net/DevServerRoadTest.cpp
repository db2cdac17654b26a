#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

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

extern char** environ;

namespace {

using nettest::Reply;
namespace ToClient = WebProtocol::ToClient;

std::string DevServerBinary() {
  const char* bin = std::getenv("VORRAK_BIN");
  if (bin != nullptr && *bin != '\0') return std::string(bin) + "/tools/devserver/devserver";
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() /
          "../../../tools/devserver/devserver")
      .lexically_normal()
      .string();
}

// The development server as a child process on an ephemeral loopback port, with a fresh data folder.
class DevServerProcess {
 public:
  DevServerProcess() {
    char folder[] = "/tmp/vorrak-net-road-XXXXXX";
    if (mkdtemp(folder) == nullptr) return;
    _dataFolder = folder;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<std::string> args = {DevServerBinary(), "--port", "0", "--data", _dataFolder};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    _stdout = pipeEnds[0];
    const std::string prefix = "devserver listening on ";
    const std::string line = FirstLine();
    if (line.rfind(prefix, 0) == 0) _baseUrl = "http://" + line.substr(prefix.size());
  }
  ~DevServerProcess() {
    if (_pid > 0) {
      kill(_pid, SIGTERM);
      waitpid(_pid, nullptr, 0);
    }
    if (_stdout >= 0) close(_stdout);
    if (!_dataFolder.empty()) std::filesystem::remove_all(_dataFolder);
  }

  // "http://127.0.0.1:PORT"; empty when the server did not come up.
  const std::string& BaseUrl() const { return _baseUrl; }

 private:
  std::string FirstLine() {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (_pid > 0 && std::chrono::steady_clock::now() < deadline) {
      pollfd ready{_stdout, POLLIN, 0};
      if (poll(&ready, 1, 100) <= 0) continue;
      char c = 0;
      if (read(_stdout, &c, 1) != 1 || c == '\n') break;
      line += c;
    }
    return line;
  }

  pid_t _pid = -1;
  int _stdout = -1;
  std::string _dataFolder;
  std::string _baseUrl;
};

// Runs one request and returns its response once it has arrived.
template <class T, class Send>
T Call(testkit::SimulatedWorld& sim, Send send) {
  Reply<T> reply;
  send(reply.Delegate());
  for (int frame = 0; frame < 5000 && reply.calls == 0; ++frame) {
    sim.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(reply.calls, 1);
  return reply.response.value_or(T());
}

TEST(DevServerRoadTest, AGuestSignsInPlaysOpensAChestUpgradesASkillAndKeepsTheAccount) {
  if (!std::filesystem::exists(DevServerBinary())) GTEST_SKIP() << "the development server is not built";
  DevServerProcess server;
  ASSERT_FALSE(server.BaseUrl().empty());
  NetSettings::Use(nettest::TestSettings(
      {{"servers.DEV", server.BaseUrl()}, {"connectivity.probe_url", "http://127.0.0.1:1/"}}));
  Cookie::GetSharedInstance().ClearCookie();
  ServerManager::UseServerTypeAtStartup(ServerManager::SERVER_TYPE::DEV);
  testkit::SimulatedWorld sim;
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
  const int32_t skill = chest.reward->skills.front().first;

  const auto upgrade =
      Call<ToClient::UpgradeSkill>(sim, [&](ResponseDelegate d) { manager.UpgradeSkill(user, skill, d); });
  EXPECT_EQ(upgrade.code, 0) << upgrade.message;

  const auto after =
      Call<ToClient::GetUserInfo>(sim, [&](ResponseDelegate d) { manager.GetUserInfo(user, d); });
  ASSERT_EQ(after.code, 0);
  EXPECT_NE(after.userInfo->gold, goldAtStart);
  EXPECT_FALSE(after.userSkills.empty());

  const auto again = Call<ToClient::Authorize>(
      sim, [&](ResponseDelegate d) { manager.Authorize(AUTHORIZE_ID_TYPE::GUEST, "", "1.0.0", d); });
  ASSERT_EQ(again.code, 0);
  EXPECT_EQ(again.user_idx, user);
}

}  // namespace
