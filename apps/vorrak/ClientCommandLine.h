#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apps/vorrak/ClientOptions.h"

// Reads the client's command line: the options to run with, or what to print instead (the usage
// for --help, an error with a hint otherwise) and the exit code.
class ClientCommandLine {
 public:
  struct Result {
    std::optional<ClientOptions> options;
    std::string output;  // without options: the usage (for stdout) or the error (for stderr)
    int exitCode = 0;    // without options: 0 after --help, 2 for a bad command line
  };

  ClientCommandLine() = delete;

  // `environmentServerType` is what VORRAK_SERVER_TYPE names; the flag wins over it.
  static Result Parse(const std::vector<std::string>& args,
                      std::optional<int> environmentServerType = std::nullopt);
};
