/*
 * Turns the command line into DevServerOptions, or into an exit code when the program should not
 * go on. Defaults are filled in first, then CLI11 writes the given values straight into the
 * options through references.
 */
#include "tools/devserver/DevServerCommandLine.h"

#include <CLI/CLI.hpp>

#include "platform/settings/DeploymentSettings.h"

namespace devserver {

DevServerCommandLine::Outcome DevServerCommandLine::Parse(int argc, const char* const* argv,
                                                          std::ostream& out, std::ostream& err) {
  DevServerOptions options;
  // Set before the options are declared, because capture_default_str records the values of that
  // moment for the help text.
  options.settingsPath = platform::settings::DeploymentSettings::DefaultPath();
  options.contentDirectory = DevServerOptions::DefaultContentDirectory();
  uint64_t seed = 0;
  CLI::App app("devserver: the DEV game server on loopback", "devserver");
  app.failure_message(CLI::FailureMessage::help);
  app.add_option("--port", options.port, "TCP port (0: an ephemeral one, printed on the first line)")
      ->check(CLI::Range(0, 65535))
      ->capture_default_str();
  app.add_option("--data", options.dataDirectory, "folder of devserver.sqlite3 (made when missing)")
      ->required();
  app.add_option("--settings", options.settingsPath, "the deployment settings file (encoder key and IV)")
      ->capture_default_str();
  app.add_option("--content", options.contentDirectory, "the configuration tables")->capture_default_str();
  app.add_option("--host", options.host, "address to listen on")->capture_default_str();
  CLI::Option* seedOption = app.add_option("--seed", seed, "fixed dice (chest contents, battle tags)");
  app.add_flag("--tutorial-done", options.tutorialDone,
               "new accounts start past the tutorial and own every tank and skin");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // 0 after --help; every refused command line exits with 2, as usage errors do.
    return Outcome{std::nullopt, app.exit(error, out, err) == 0 ? 0 : 2};
  }
  // The count tells an explicit --seed 0 from no seed at all; in the latter case options.seed
  // keeps its initial state.
  if (seedOption->count() > 0) options.seed = seed;
  return Outcome{options, 0};
}

}  // namespace devserver
