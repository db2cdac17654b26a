#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "tests/testkit/devserver/DevServerProcess.h"
#include "tests/tools/devserver/DevClient.h"

namespace devserver::test {
namespace {

// A devserver child process with the given arguments.
std::unique_ptr<testkit::ChildProcess> ServerProcess(std::vector<std::string> args) {
  args.insert(args.begin(), testkit::DevServerProcess::Binary());
  return std::make_unique<testkit::ChildProcess>(std::move(args));
}

class DevServerProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testkit::DevServerProcess::IsBuilt())
      GTEST_SKIP() << "no devserver binary at " << testkit::DevServerProcess::Binary();
    std::string pattern = (std::filesystem::temp_directory_path() / "devserver-process-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _dir = pattern;
  }
  void TearDown() override {
    if (!_dir.empty()) std::filesystem::remove_all(_dir);
  }
  std::string _dir;
};

TEST_F(DevServerProcess, PrintsItsEphemeralPortServesAndStopsOnSigterm) {
  auto server = ServerProcess({"--port", "0", "--data", _dir + "/data", "--seed", "1"});
  ASSERT_TRUE(server->Started());
  const std::string line = server->ReadLine();
  const std::string prefix = "devserver listening on 127.0.0.1:";
  ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
  const int port = std::stoi(line.substr(prefix.size()));
  ASSERT_GT(port, 0);
  DevClient client(port);
  EXPECT_EQ(client.SignIn("process-device").Code(), 0);
  EXPECT_EQ(client.Get(client.UserPath()).Code(), 0);
  EXPECT_EQ(server->Stop(SIGTERM), 0);
}

TEST_F(DevServerProcess, BadArgumentsExitWithUsage) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--port", "0"}, std::vector<std::string>{"--data", _dir, "--port", "70000"},
        std::vector<std::string>{"--data", _dir, "--colour", "red"}}) {
    auto server = ServerProcess(args);
    ASSERT_TRUE(server->Started());
    EXPECT_EQ(server->Wait(), 2) << args.back();
  }
  auto missingSettings = ServerProcess({"--port", "0", "--data", _dir, "--settings", _dir + "/none.json"});
  EXPECT_EQ(missingSettings->Wait(), 1);
}

}  // namespace
}  // namespace devserver::test
