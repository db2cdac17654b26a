#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string_view>

#include "tools/roomd/ServerOptions.h"

namespace roomd {

// roomd --port PORT [--host HOST] [--max-clients N] [--timeout-ms MS] [--hello-timeout-ms MS]
class CommandLine {
 public:
  struct Outcome {
    std::optional<ServerOptions> options;  // set when roomd should run
    int exitCode = 0;                      // otherwise: 0 after --help, 2 for a bad command line
  };

  // args: without the program's name. --help writes the usage to `out`; a bad command line writes
  // the reason and the usage to `err`.
  static Outcome Parse(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
};

}  // namespace roomd
