#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace devserver {

// What the command line sets (DevServerCommandLine).
struct DevServerOptions {
  std::string host = "127.0.0.1";
  int port = 8080;  // 0: an ephemeral port, printed on the first line of stdout
  std::string dataDirectory;
  std::string settingsPath;      // the deployment settings (encoder key and IV)
  std::string contentDirectory;  // the configuration tables
  bool tutorialDone = false;
  std::optional<uint64_t> seed;  // fixed dice for repeatable runs

  // <content>/server, the content folder being $VORRAK_CONTENT or the source tree's.
  static std::string DefaultContentDirectory();
};

}  // namespace devserver
