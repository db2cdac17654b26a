#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/testkit/core/ChildProcess.h"

namespace testkit {

// The development game server as a child process on an ephemeral loopback port, with a fresh
// data folder that goes with it, or with a data folder of the test's that outlives it (so that a
// second server finds the first one's data).
class DevServerProcess {
 public:
  explicit DevServerProcess(std::vector<std::string> extraArgs = {});
  DevServerProcess(const std::string& dataFolder, std::vector<std::string> extraArgs);
  ~DevServerProcess();

  static std::string Binary() { return ChildProcess::BuiltProgram("tools/devserver/devserver"); }
  static bool IsBuilt();

  // "http://127.0.0.1:PORT"; empty when the server did not come up.
  const std::string& BaseUrl() const { return _baseUrl; }
  // 0 when the server did not come up.
  int Port() const;
  // The exit status (128 + signal); SIGKILL ends it in the middle of whatever it was doing.
  int Stop(int signal) { return _process ? _process->Stop(signal) : -1; }

 private:
  void Start(std::vector<std::string> extraArgs);

  std::string _dataFolder;
  bool _ownsFolder = false;
  std::unique_ptr<ChildProcess> _process;
  std::string _baseUrl;
};

}  // namespace testkit
