#include "tools/roomd/CommandLine.h"

#include <charconv>
#include <cstdint>

namespace roomd {
namespace {

std::optional<uint32_t> Number(std::string_view text, uint32_t min, uint32_t max) {
  uint32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::string_view CommandLine::Usage() {
  return "usage: roomd --port PORT [--host HOST] [--max-clients N] [--timeout-ms MS]\n"
         "  --port PORT       UDP port to listen on (0: any free port, printed at start)\n"
         "  --host HOST       address to bind (default 127.0.0.1)\n"
         "  --max-clients N   connections at once, 1 to 4095 (default 1024)\n"
         "  --timeout-ms MS   drop a silent client after MS milliseconds (default ENet's 5000 to 30000)\n";
}

std::optional<ServerOptions> CommandLine::Parse(std::span<const std::string_view> args, std::string& error) {
  ServerOptions options;
  bool havePort = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view flag = args[i];
    if (i + 1 >= args.size()) {
      error = "missing value after " + std::string(flag);
      return std::nullopt;
    }
    std::string_view value = args[++i];
    std::optional<uint32_t> n;
    if (flag == "--host") {
      options.host = std::string(value);
      continue;
    }
    if (flag == "--port" && (n = Number(value, 0, 65535))) {
      options.port = static_cast<uint16_t>(*n);
      havePort = true;
    } else if (flag == "--max-clients" && (n = Number(value, 1, 4095))) {
      options.maxClients = *n;
    } else if (flag == "--timeout-ms" && (n = Number(value, 100, 600000))) {
      options.timeouts.minimumMs = *n;
      options.timeouts.maximumMs = *n;
    } else {
      error = "bad option " + std::string(flag) + " " + std::string(value);
      return std::nullopt;
    }
  }
  if (!havePort) {
    error = "--port is required";
    return std::nullopt;
  }
  return options;
}

}  // namespace roomd
