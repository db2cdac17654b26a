#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace testkit {

// A program of the build run as a child process with its stdout on a pipe.
class ChildProcess {
 public:
  // args[0] is the program's path.
  explicit ChildProcess(std::vector<std::string> args);
  ~ChildProcess();  // kills a child still running
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return _pid > 0; }
  // The next line of stdout without its end, waiting at most the timeout; empty when none came.
  std::string ReadLine(std::chrono::milliseconds timeout = std::chrono::seconds(30));
  // The exit status (128 + signal when killed), waiting at most the timeout; -1 when it runs on.
  int Wait(std::chrono::milliseconds timeout = std::chrono::seconds(30));
  int Stop(int signal);

  // A program built beside the tests: VORRAK_BIN (set by CTest) or the build tree above the test.
  static std::string BuiltProgram(const std::string& relativePath);

 private:
  pid_t _pid = -1;
  int _stdout = -1;
  bool _exited = false;
};

}  // namespace testkit
