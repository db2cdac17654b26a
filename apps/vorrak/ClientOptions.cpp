#include "apps/vorrak/ClientOptions.h"

#include <charconv>

namespace {

bool ParseCount(const std::string& text, long long& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && out >= 0;
}

}  // namespace

const char* ClientOptions::Usage() {
  return "usage: vorrak [--simulated | --realtime] [--frames N] [--data DIR]";
}

std::optional<ClientOptions> ClientOptions::Parse(const std::vector<std::string>& args, std::string& error) {
  ClientOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) return nullptr;
      return &args[++i];
    };
    if (arg == "--simulated") {
      options.runMode = engine::RunMode::Simulated;
    } else if (arg == "--realtime") {
      options.runMode = engine::RunMode::RealTime;
    } else if (arg == "--frames") {
      const std::string* text = value();
      if (!text || !ParseCount(*text, options.frames)) {
        error = "--frames needs a whole number";
        return std::nullopt;
      }
    } else if (arg == "--data") {
      const std::string* text = value();
      if (!text || text->empty()) {
        error = "--data needs a folder";
        return std::nullopt;
      }
      options.dataFolder = *text;
    } else {
      error = "unknown argument: " + arg;
      return std::nullopt;
    }
  }
  return options;
}
