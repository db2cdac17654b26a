/*
 * Starts the devserver binary through ChildProcess and learns its address from the first line it
 * prints. Both constructors end in Start, but only the one that makes a temporary folder marks it
 * as owned and has it deleted at the end. An empty _baseUrl is the sign that the server did not
 * come up.
 */
#include "tests/testkit/devserver/DevServerProcess.h"

#include <signal.h>
#include <stdlib.h>

#include <filesystem>

namespace testkit {

bool DevServerProcess::IsBuilt() {
  return std::filesystem::exists(Binary());
}

DevServerProcess::DevServerProcess(std::vector<std::string> extraArgs) {
  std::string folder = (std::filesystem::temp_directory_path() / "vorrak-devserver-XXXXXX").string();
  // mkdtemp writes the final name over the X's in place. On failure _process stays null, which
  // Stop and the destructor check for.
  if (mkdtemp(folder.data()) == nullptr) return;
  _dataFolder = folder;
  _ownsFolder = true;
  Start(std::move(extraArgs));
}

DevServerProcess::DevServerProcess(const std::string& dataFolder, std::vector<std::string> extraArgs)
    : _dataFolder(dataFolder) {
  Start(std::move(extraArgs));
}

void DevServerProcess::Start(std::vector<std::string> extraArgs) {
  std::vector<std::string> args = {Binary(), "--port", "0", "--data", _dataFolder};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  _process = std::make_unique<ChildProcess>(std::move(args));
  const std::string prefix = "devserver listening on ";
  const std::string line = _process->ReadLine();
  if (line.rfind(prefix, 0) == 0) _baseUrl = "http://" + line.substr(prefix.size());
}

int DevServerProcess::Port() const {
  const size_t colon = _baseUrl.rfind(':');
  // The colon of "http:" is at index 4, so an address without a port gives 0 instead of parsing
  // "//...".
  if (colon == std::string::npos || colon < 5) return 0;
  return std::atoi(_baseUrl.c_str() + colon + 1);
}

DevServerProcess::~DevServerProcess() {
  // The server is stopped before its folder is removed, so that it is not still writing there.
  if (_process) _process->Stop(SIGTERM);
  _process.reset();
  std::error_code error;
  if (_ownsFolder && !_dataFolder.empty()) std::filesystem::remove_all(_dataFolder, error);
}

}  // namespace testkit
