/*
 * Turns the arguments into ServerOptions by binding CLI11 options straight to the fields, so
 * fields without an argument keep their defaults.
 */
#include "tools/roomd/CommandLine.h"

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace roomd {

CommandLine::Outcome CommandLine::Parse(std::span<const std::string_view> args, std::ostream& out,
                                        std::ostream& err) {
  ServerOptions options;
  // Zero stands for "not given": the range check below starts at 100, so the user cannot enter it.
  uint32_t timeoutMs = 0;
  CLI::App app("roomd: the room-service relay server", "roomd");
  app.failure_message(CLI::FailureMessage::help);
  app.add_option("--port", options.port, "UDP port to listen on (0: any free port, printed at start)")
      ->required();
  app.add_option("--host", options.host, "address to bind")->capture_default_str();
  app.add_option("--max-clients", options.maxClients, "connections at once")
      ->check(CLI::Range(1, 4095))
      ->capture_default_str();
  app.add_option("--timeout-ms", timeoutMs,
                 "drop a silent client after MS milliseconds (default ENet's 5000 to 30000)")
      ->check(CLI::Range(100, 600000));
  app.add_option("--hello-timeout-ms", options.helloTimeoutMs,
                 "drop a connection that has not said a valid hello after MS milliseconds")
      ->check(CLI::Range(100, 600000))
      ->capture_default_str();
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  // CLI11 reports --help as a ParseError as well, so both help and real mistakes leave through the
  // catch, and app.exit tells them apart.
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    // 0 after --help; every refused command line exits with 2, as usage errors do.
    return Outcome{std::nullopt, app.exit(error, out, err) == 0 ? 0 : 2};
  }
  // One value sets both limits: 2000 gives a minimum and a maximum of 2000 ms. Without the option
  // the defaults in ServerOptions stay.
  if (timeoutMs != 0) {
    options.timeouts.minimumMs = timeoutMs;
    options.timeouts.maximumMs = timeoutMs;
  }
  return Outcome{options, 0};
}

}  // namespace roomd
