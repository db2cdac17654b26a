#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/tools/devserver/DevClient.h"

extern char** environ;

namespace devserver::test {
namespace {

std::string ServerBinary() {
  const char* bin = std::getenv("VORRAK_BIN");
  if (bin != nullptr && *bin != '\0') return std::string(bin) + "/tools/devserver/devserver";
  // Run by hand: the test binary sits in <build>/tests/tools/devserver.
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() /
          "../../../tools/devserver/devserver")
      .lexically_normal()
      .string();
}

// A devserver child process with its stdout on a pipe.
class ServerProcess {
 public:
  explicit ServerProcess(std::vector<std::string> args) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    args.insert(args.begin(), ServerBinary());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    _stdout = pipeEnds[0];
  }
  ~ServerProcess() {
    if (_pid > 0 && !_exited) {
      kill(_pid, SIGKILL);
      waitpid(_pid, nullptr, 0);
    }
    if (_stdout >= 0) close(_stdout);
  }

  bool Started() const { return _pid > 0; }

  // The first line of stdout, waiting at most 30 s.
  std::string FirstLine() {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd ready{_stdout, POLLIN, 0};
      if (poll(&ready, 1, 100) <= 0) continue;
      char c = 0;
      if (read(_stdout, &c, 1) != 1 || c == '\n') break;
      line += c;
    }
    return line;
  }

  // The exit status after a signal, waiting at most 30 s; -1 when it does not end.
  int Stop(int signal) {
    kill(_pid, signal);
    return Wait();
  }
  int Wait() {
    for (int i = 0; i < 600; ++i) {
      int status = 0;
      if (waitpid(_pid, &status, WNOHANG) == _pid) {
        _exited = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
  }

 private:
  pid_t _pid = -1;
  int _stdout = -1;
  bool _exited = false;
};

class DevServerProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(ServerBinary())) GTEST_SKIP() << "no devserver binary at " << ServerBinary();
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
  ServerProcess server({"--port", "0", "--data", _dir + "/data", "--seed", "1"});
  ASSERT_TRUE(server.Started());
  const std::string line = server.FirstLine();
  const std::string prefix = "devserver listening on 127.0.0.1:";
  ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
  const int port = std::stoi(line.substr(prefix.size()));
  ASSERT_GT(port, 0);
  DevClient client(port);
  EXPECT_EQ(client.SignIn("process-device").Code(), 0);
  EXPECT_EQ(client.Get(client.UserPath()).Code(), 0);
  EXPECT_EQ(server.Stop(SIGTERM), 0);
}

TEST_F(DevServerProcess, BadArgumentsExitWithUsage) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--port", "0"}, std::vector<std::string>{"--data", _dir, "--port", "70000"},
        std::vector<std::string>{"--data", _dir, "--colour", "red"}}) {
    ServerProcess server(args);
    ASSERT_TRUE(server.Started());
    EXPECT_EQ(server.Wait(), 2) << args.back();
  }
  ServerProcess missingSettings({"--port", "0", "--data", _dir, "--settings", _dir + "/none.json"});
  EXPECT_EQ(missingSettings.Wait(), 1);
}

}  // namespace
}  // namespace devserver::test
