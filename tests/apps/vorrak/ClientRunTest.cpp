// The client executable from the title scene to the lobby against the development server.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/testkit/core/ChildProcess.h"
#include "tests/testkit/devserver/DevServerProcess.h"

namespace {

// Gives each test a data folder of its own. The folder lasts for the whole test, so two client
// runs in one test share what the first one saved.
class ClientRunTest : public testing::Test {
 protected:
  ClientRunTest() {
    // The final 0 keeps a VORRAK_BIN that is already set and supplies the build folder only when
    // there is none.
    setenv("VORRAK_BIN", VORRAK_BUILD_DIR, 0);
    char folder[] = "/tmp/vorrak-client-XXXXXX";
    // mkdtemp fills in the X characters in place, so folder has to be a writable array. If it
    // fails, dataFolder stays empty.
    if (mkdtemp(folder) != nullptr) dataFolder = folder;
  }
  ~ClientRunTest() override {
    std::error_code error;
    // This overload reports a failure through error instead of throwing, which a destructor must
    // not do.
    std::filesystem::remove_all(dataFolder, error);
  }

  // Runs the client to the lobby and returns its one line of stdout.
  std::string RunToLobby(const std::string& baseUrl, int& exitStatus) {
    // DeploymentSettings refuses a server address ending in "/", so only the probe address gets
    // one added.
    testkit::ChildProcess client(
        {testkit::ChildProcess::BuiltProgram("apps/vorrak/vorrak"), "--realtime", "--frames", "1800",
         "--data", dataFolder, "--server-type", "DEV", "--set", "servers.DEV=" + baseUrl, "--set",
         "connectivity.probe_url=" + baseUrl + "/", "--accept-terms", "--quit-in-lobby"});
    const std::string line = client.ReadLine(std::chrono::seconds(60));
    exitStatus = client.Wait(std::chrono::seconds(30));
    return line;
  }

  std::string dataFolder;
};

TEST_F(ClientRunTest, AFreshGuestReachesTheLobbyAndKeepsItsAccountOnTheNextRun) {
  if (!testkit::DevServerProcess::IsBuilt() ||
      !std::filesystem::exists(testkit::ChildProcess::BuiltProgram("apps/vorrak/vorrak"))) {
    GTEST_SKIP() << "the client or the development server is not built";
  }
  // One server process serves both runs, so the account made in the first is still there for the
  // second.
  testkit::DevServerProcess server({"--tutorial-done"});
  ASSERT_FALSE(server.BaseUrl().empty());
  // Starts at -1 so that a status never filled in cannot pass for success.
  int status = -1;
  const std::string first = RunToLobby(server.BaseUrl(), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(first.rfind("lobby: nickname=", 0), 0u) << first;
  EXPECT_NE(first.find(" gold="), std::string::npos);
  EXPECT_NE(first.find(" tanks=6 owned"), std::string::npos) << first;
  const std::string second = RunToLobby(server.BaseUrl(), status);
  EXPECT_EQ(status, 0);
  // Comparing whole lines also catches a change in the gold or the tank count.
  EXPECT_EQ(second, first);  // the same account, consent remembered
}

TEST(ClientProgramTest, HelpPrintsTheUsageAndExitsZeroAndABadOptionExitsTwo) {
  const std::string program = testkit::ChildProcess::BuiltProgram("apps/vorrak/vorrak");
  if (!std::filesystem::exists(program)) GTEST_SKIP() << "the client is not built";
  testkit::ChildProcess help({program, "--help"});
  EXPECT_EQ(help.ReadLine(std::chrono::seconds(10)).rfind("The headless Vorrak client", 0), 0u);
  EXPECT_EQ(help.Wait(std::chrono::seconds(10)), 0);
  testkit::ChildProcess bad({program, "--bogus"});
  EXPECT_EQ(bad.ReadLine(std::chrono::seconds(10)), "");  // the reason goes to stderr
  EXPECT_EQ(bad.Wait(std::chrono::seconds(10)), 2);
}

}  // namespace
