/*
 * Parses the client's arguments by hand in one pass from left to right. Each argument is tried
 * first as a switch, which stands alone, and then looked up in a table of flags that take the next
 * argument as their value. Handlers write straight into the options being built and report trouble
 * as text. The first error ends the pass and discards those options, so a handler may store a
 * value before judging it.
 */
#include "apps/vorrak/ClientOptions.h"

#include <charconv>
#include <functional>
#include <map>

namespace {

// On refusal `out` may already hold a number: "12x" leaves 12 there and "-5" leaves -5. This does
// no harm because Parse throws the options away on an error.
bool ParseCount(const std::string& text, long long& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && out >= 0;
}

// A flag's handler: reads its value (null when the flag needs one and has none) and returns the
// error text, empty on success.
using ValueFlag = std::function<std::string(ClientOptions&, const std::string&)>;

// The table is built on the first call and lives until the program ends. Parse relies on getting
// the same map each time, as it compares an iterator from one call with end() from another.
const std::map<std::string, ValueFlag>& ValueFlags() {
  static const std::map<std::string, ValueFlag> flags = {
      {"--frames",
       [](ClientOptions& o, const std::string& v) {
         return ParseCount(v, o.frames) ? "" : "--frames needs a whole number";
       }},
      {"--data",
       [](ClientOptions& o, const std::string& v) {
         o.dataFolder = v;
         return v.empty() ? "--data needs a folder" : "";
       }},
      {"--settings",
       [](ClientOptions& o, const std::string& v) {
         o.settingsPath = v;
         return v.empty() ? "--settings needs a file" : "";
       }},
      {"--server-type",
       [](ClientOptions& o, const std::string& v) -> std::string {
         const auto type = platform::settings::ServerTypeFromText(v);
         if (!type) return "--server-type needs DEV, TEST, QA or LIVE";
         o.serverType = *type;
         return "";
       }},
      {"--set",
       [](ClientOptions& o, const std::string& v) -> std::string {
         // Splits at the first "=", so the value may contain more of them: "a=b=c" gives "a" and
         // "b=c". Repeated flags append, which keeps their order for ClientApp::LoadSettings.
         const size_t equals = v.find('=');
         if (equals == std::string::npos || equals == 0) return "--set needs KEY=VALUE";
         o.settingOverrides.emplace_back(v.substr(0, equals), v.substr(equals + 1));
         return "";
       }},
      {"--ads",
       [](ClientOptions& o, const std::string& v) -> std::string {
         // An unknown word gives an empty optional, which is stored and then serves as the test
         // for the error.
         o.adOutcome = platform::services::ParseAdOutcome(v);
         return o.adOutcome ? "" : "--ads needs fill, no-fill, close-early, fail or click";
       }},
      {"--sign-in",
       [](ClientOptions& o, const std::string& v) -> std::string {
         o.signInOutcome = platform::services::ParseSignInOutcome(v);
         return o.signInOutcome ? "" : "--sign-in needs success or failure";
       }},
  };
  return flags;
}

// Flags without a value; false when `arg` is none of them.
bool ApplySwitch(ClientOptions& options, const std::string& arg) {
  if (arg == "--simulated") {
    options.runMode = engine::RunMode::Simulated;
  } else if (arg == "--realtime") {
    options.runMode = engine::RunMode::RealTime;
  } else if (arg == "--bot") {
    options.botPlayer = true;
  } else if (arg == "--observer") {
    options.observerPlayer = true;
  } else if (arg == "--quit-in-lobby") {
    options.quitInLobby = true;
  } else if (arg == "--accept-terms") {
    options.acceptTerms = true;
  } else if (arg != "--headless") {  // the only backend there is
    return false;
  }
  return true;
}

}  // namespace

const char* ClientOptions::Usage() {
  return "usage: vorrak [--simulated | --realtime] [--frames N] [--data DIR] [--settings FILE]\n"
         "              [--server-type DEV|TEST|QA|LIVE] [--set KEY=VALUE]... [--bot] [--observer]\n"
         "              [--ads fill|no-fill|close-early|fail|click] [--sign-in success|failure]\n"
         "              [--accept-terms] [--quit-in-lobby] [--headless]\n"
         "VORRAK_SERVER_TYPE names the server type when --server-type is not given (LIVE otherwise).";
}

// Success is told by the returned optional, not by `error`: a command line of switches alone
// leaves the caller's text untouched, while each value flag overwrites it.
std::optional<ClientOptions> ClientOptions::Parse(const std::vector<std::string>& args, std::string& error,
                                                  std::optional<int> environmentServerType) {
  ClientOptions options;
  // Set before the loop so that a --server-type flag replaces it.
  if (environmentServerType) options.serverType = *environmentServerType;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (ApplySwitch(options, arg)) continue;
    const auto flag = ValueFlags().find(arg);
    if (flag == ValueFlags().end()) {
      error = "unknown argument: " + arg;
      return std::nullopt;
    }
    // Guards the read of the following argument below; a value flag in last place ends here.
    if (i + 1 >= args.size()) {
      error = arg + " needs a value";
      return std::nullopt;
    }
    // The increment consumes the value, so the loop does not read it as a flag: for "--frames 10
    // --bot" the handler gets "10" and the next round starts at "--bot".
    error = flag->second(options, args[++i]);
    if (!error.empty()) return std::nullopt;
  }
  return options;
}
