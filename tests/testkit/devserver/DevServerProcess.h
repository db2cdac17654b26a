#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/testkit/core/ChildProcess.h"

namespace testkit {

// The development game server as a child process on an ephemeral loopback port, with a fresh
// data folder that goes with it.
class DevServerProcess {
 public:
  explicit DevServerProcess(std::vector<std::string> extraArgs = {});
  ~DevServerProcess();

  static std::string Binary() { return ChildProcess::BuiltProgram("tools/devserver/devserver"); }
  static bool IsBuilt();

  // "http://127.0.0.1:PORT"; empty when the server did not come up.
  const std::string& BaseUrl() const { return _baseUrl; }
  int Stop(int signal) { return _process ? _process->Stop(signal) : -1; }

 private:
  std::string _dataFolder;
  std::unique_ptr<ChildProcess> _process;
  std::string _baseUrl;
};

}  // namespace testkit
