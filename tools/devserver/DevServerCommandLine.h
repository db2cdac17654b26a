#pragma once

#include <optional>
#include <ostream>

#include "tools/devserver/DevServerOptions.h"

namespace devserver {

// devserver --port PORT --data DIR [--settings FILE] [--content DIR] [--host ADDRESS] [--seed N]
//           [--tutorial-done]
class DevServerCommandLine {
 public:
  struct Outcome {
    std::optional<DevServerOptions> options;  // set when the server should run
    int exitCode = 0;                         // otherwise: 0 after --help, 2 for a bad command line
  };

  // --help writes the usage to `out`; an unknown option, a missing value, a bad number or no --data
  // writes the reason and the usage to `err`.
  static Outcome Parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
};

}  // namespace devserver
