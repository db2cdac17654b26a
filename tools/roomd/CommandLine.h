#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tools/roomd/ServerOptions.h"

namespace roomd {

// roomd --port PORT [--host HOST] [--max-clients N] [--timeout-ms MS]
class CommandLine {
 public:
  // The options, or nothing with `error` saying why.
  static std::optional<ServerOptions> Parse(std::span<const std::string_view> args, std::string& error);
  static std::string_view Usage();
};

}  // namespace roomd
