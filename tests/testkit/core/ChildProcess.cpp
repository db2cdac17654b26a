/*
 * Runs a program with posix_spawn and follows it through its stdout pipe and its process id. The
 * constructor starts the child, ReadLine takes its output one line at a time, and Wait or Stop
 * collects its exit status. _exited records that the status was collected, after which the process
 * id must not be used again. The destructor kills and reaps a child that was not collected.
 */
#include "tests/testkit/core/ChildProcess.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

extern char** environ;

namespace testkit {

ChildProcess::ChildProcess(std::vector<std::string> args) {
  int pipeEnds[2];
  // Returning here leaves _pid and _stdout at -1, so ReadLine gives an empty line and Wait and
  // Stop give -1 at once.
  if (args.empty() || pipe(pipeEnds) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  // posix_spawn needs a null entry at the end. The other entries point into args, which outlives
  // the call.
  argv.push_back(nullptr);
  if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its copy of the write end, or ReadLine would never see the end of the
  // stream after the child exits.
  close(pipeEnds[1]);
  _stdout = pipeEnds[0];
}

ChildProcess::~ChildProcess() {
  if (_pid > 0 && !_exited) {
    kill(_pid, SIGKILL);
    waitpid(_pid, nullptr, 0);
  }
  if (_stdout >= 0) close(_stdout);
}

std::string ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (_stdout >= 0 && std::chrono::steady_clock::now() < deadline) {
    pollfd ready{_stdout, POLLIN, 0};
    // Waiting in slices of at most 100 ms lets the loop check the deadline again while the child
    // is silent.
    if (poll(&ready, 1, 100) <= 0) continue;
    char c = 0;
    if (read(_stdout, &c, 1) != 1 || c == '\n') break;
    line += c;
  }
  return line;
}

int ChildProcess::Wait(std::chrono::milliseconds timeout) {
  if (_pid <= 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  do {
    int status = 0;
    if (waitpid(_pid, &status, WNOHANG) == _pid) {
      _exited = true;
      // A child ended by SIGKILL (9) gives 128 + 9 = 137.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < deadline);
  return -1;
}

int ChildProcess::Stop(int signal) {
  if (_pid <= 0 || _exited) return -1;
  kill(_pid, signal);
  return Wait();
}

std::string ChildProcess::BuiltProgram(const std::string& relativePath) {
  const char* bin = std::getenv("VORRAK_BIN");
  if (bin != nullptr && *bin != '\0') return std::string(bin) + "/" + relativePath;
  // Run by hand: test programs sit three folders below the build root.
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../../.." / relativePath)
      .lexically_normal()
      .string();
}

}  // namespace testkit
