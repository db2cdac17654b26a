/*
 * Turns the argument list into ClientOptions with CLI11. Simple values are bound straight to the
 * options, while those needing conversion or knowledge of their order wait in RawValues.
 * Validators run during the parse, so Convert can take the raw texts as well formed. Whatever
 * stops the parse, the help request included, arrives as an exception and becomes a Result without
 * options.
 */
#include "apps/vorrak/ClientCommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <sstream>

namespace {

// Shared by all command line errors; ClientApp::Run uses 1 and 3 for its own failures.
constexpr int kBadCommandLine = 2;

// A check that passes when `parse` reads the value; `expected` names what it takes.
template <class Parse>
CLI::Validator Readable(Parse parse, const std::string& expected) {
  // CLI11 reads an empty string from a validator as a pass and other text as the error message.
  // `parse` may return a bool or an optional, since only its truth is used.
  return CLI::Validator(
      [parse, expected](std::string& value) { return parse(value) ? std::string() : "needs " + expected; },
      "");
}

// The whole text must be consumed: "12x" reads 12 but stops at the x and is refused. Empty text, a
// leading "+" and a number too large for long long fail too. "-1" is refused by the sign check, so
// running without a limit is asked for by leaving --frames out.
bool IsCount(std::string_view text) {
  long long count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  return error == std::errc() && end == text.data() + text.size() && count >= 0;
}

CLI::Validator NotEmpty() {
  return CLI::Validator(
      [](std::string& value) {
        return value.empty() ? std::string("needs a non-empty value") : std::string();
      },
      "");
}

CLI::Validator KeyValue() {
  return CLI::Validator(
      [](std::string& value) {
        // Only the first "=" counts and it may not lead: "a=" passes with an empty value, "a=b=c"
        // passes, "=b" and "a" are refused.
        const size_t equals = value.find('=');
        return equals == std::string::npos || equals == 0 ? std::string("needs KEY=VALUE") : std::string();
      },
      "");
}

// What the parse gives that still needs converting into options.
struct RawValues {
  std::string serverType;
  std::vector<std::string> settings;
  std::string ads;
  std::string signIn;
  // These two point at options owned by the CLI::App and serve only for comparison in Convert, so
  // they must not be used once the app is gone.
  const CLI::Option* simulated = nullptr;
  const CLI::Option* realtime = nullptr;
};

void AddRunOptions(CLI::App& app, ClientOptions& options, RawValues& raw) {
  raw.simulated =
      app.add_flag("--simulated")->description("advance 1/60 s of game time per frame without sleeping");
  raw.realtime =
      app.add_flag("--realtime")
          ->description("sleep to 60 frames per second (the default; for play with other processes)");
  app.add_option("--frames", options.frames, "stop after N frames (default: run until the game quits)")
      ->type_name("N")
      ->check(Readable(IsCount, "a whole number"));
  app.add_option("--data", options.dataFolder, "the client's data folder: preferences and device id")
      ->type_name("DIR")
      ->check(NotEmpty())
      ->capture_default_str();
  app.add_option("--settings", options.settingsPath,
                 "the deployment settings file (default: the shipped one)")
      ->type_name("FILE")
      ->check(NotEmpty());
  // Accepted so that command lines naming it still parse; the empty callback changes no option.
  app.add_flag_callback(
      "--headless", [] {}, "draw nothing and play no sound (the only backend there is)");
}

void AddServerOptions(CLI::App& app, RawValues& raw) {
  app.add_option("--server-type", raw.serverType,
                 "the game server environment (default: VORRAK_SERVER_TYPE, else LIVE)")
      ->type_name("DEV|TEST|QA|LIVE")
      ->check(Readable(platform::settings::ServerTypeFromText, "DEV, TEST, QA or LIVE"));
  // TakeAll overrides the TakeLast default set in Parse, so each --set is kept. Refusing extra
  // arguments limits one --set to one value; otherwise the vector option would also swallow the
  // plain arguments after it.
  app.add_option("--set", raw.settings,
                 "replace a deployment setting, e.g. servers.DEV=http://127.0.0.1:8080")
      ->type_name("KEY=VALUE")
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->check(KeyValue());
}

void AddDeveloperOptions(CLI::App& app, ClientOptions& options, RawValues& raw) {
  app.add_flag("--bot", options.botPlayer, "play as the developer bot");
  app.add_flag("--observer", options.observerPlayer, "join matches as the developer observer");
  app.add_option("--ads", raw.ads, "how every ad ends")
      ->type_name("fill|no-fill|close-early|fail|click")
      ->check(Readable(platform::services::ParseAdOutcome, "fill, no-fill, close-early, fail or click"));
  app.add_option("--sign-in", raw.signIn, "how the platform sign-in ends")
      ->type_name("success|failure")
      ->check(Readable(platform::services::ParseSignInOutcome, "success or failure"));
  app.add_flag("--accept-terms", options.acceptTerms,
               "tap the consent panel's two agree buttons when it asks");
  app.add_flag("--quit-in-lobby", options.quitInLobby, "print what the lobby shows and stop once it is open");
}

// Runs only after a successful parse, while the app that owns the compared options is still alive.
// An empty raw text means the flag was not given and leaves the option as it was.
void Convert(const CLI::App& app, const RawValues& raw, ClientOptions& options) {
  // The last of the two run modes given wins.
  for (const CLI::Option* option : app.parse_order()) {
    // The parse order is walked to its end and each match overwrites the one before, so
    // "--simulated --realtime" ends in RealTime.
    if (option == raw.simulated) options.runMode = engine::RunMode::Simulated;
    if (option == raw.realtime) options.runMode = engine::RunMode::RealTime;
  }
  // Dereferenced without a test because the flag's check already ran the same function on this
  // text. Skipping the empty case keeps the server type taken from the environment.
  if (!raw.serverType.empty()) options.serverType = *platform::settings::ServerTypeFromText(raw.serverType);
  for (const std::string& setting : raw.settings) {
    // KeyValue has made sure of an "=" after at least one character. Splitting at the first one
    // turns "a=b=c" into key "a" and value "b=c".
    const size_t equals = setting.find('=');
    options.settingOverrides.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
  }
  if (!raw.ads.empty()) options.adOutcome = platform::services::ParseAdOutcome(raw.ads);
  if (!raw.signIn.empty()) options.signInOutcome = platform::services::ParseSignInOutcome(raw.signIn);
}

}  // namespace

ClientCommandLine::Result ClientCommandLine::Parse(const std::vector<std::string>& args,
                                                   std::optional<int> environmentServerType) {
  ClientOptions options;
  // Set before the parse, so that a --server-type flag overwrites it in Convert.
  if (environmentServerType) options.serverType = *environmentServerType;
  RawValues raw;
  CLI::App app("The headless Vorrak client: from the title scene to the lobby and into matches.", "vorrak");
  app.footer("VORRAK_SERVER_TYPE names the server type when --server-type is not given (LIVE otherwise).");
  // A repeated option takes its last value, as one given again on a command line means.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  // Options copy the app's defaults when they are added, so the TakeLast policy above has to be
  // set before these calls.
  AddRunOptions(app, options, raw);
  AddServerOptions(app, raw);
  AddDeveloperOptions(app, options, raw);
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    std::ostringstream out;
    std::ostringstream err;
    // A help request is a ParseError too: exit writes the usage to `out` and returns 0. Other
    // errors go to `err`, and CLI11's various nonzero codes are folded into the single
    // bad-command-line code.
    const int code = app.exit(error, out, err);
    if (code == 0) return {std::nullopt, out.str(), 0};
    return {std::nullopt, err.str(), kBadCommandLine};
  }
  Convert(app, raw, options);
  return {std::move(options), "", 0};
}
