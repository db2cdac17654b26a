#include "tools/devserver/DevServerOptions.h"

#include <cstdlib>
#include <string_view>

#include "platform/settings/DeploymentSettings.h"

namespace devserver {
namespace {

bool ParseUnsigned(std::string_view text, uint64_t max, uint64_t& out) {
  if (text.empty() || text.size() > 20) return false;
  uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    if (value > (max - digit) / 10) return false;
    value = value * 10 + digit;
  }
  out = value;
  return true;
}

}  // namespace

const char* DevServerOptions::Usage() {
  return "usage: devserver --port PORT --data DIR [--settings FILE] [--content DIR] [--host ADDRESS]"
         " [--seed N] [--tutorial-done]";
}

std::string DevServerOptions::DefaultContentDirectory() {
  const char* content = std::getenv("VORRAK_CONTENT");
  const std::string dir = content != nullptr && *content != '\0' ? content : VORRAK_DEFAULT_CONTENT_DIR;
  return dir + "/server";
}

std::optional<DevServerOptions> DevServerOptions::Parse(int argc, const char* const* argv,
                                                        std::string& error) {
  DevServerOptions options;
  options.settingsPath = platform::settings::DeploymentSettings::DefaultPath();
  options.contentDirectory = DefaultContentDirectory();
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (flag == "--tutorial-done") {
      options.tutorialDone = true;
      continue;
    }
    if (i + 1 >= argc) {
      error = std::string(flag) + " needs a value";
      return std::nullopt;
    }
    const std::string_view value = argv[++i];
    uint64_t number = 0;
    if (flag == "--port" && ParseUnsigned(value, 65535, number)) {
      options.port = static_cast<int>(number);
    } else if (flag == "--seed" && ParseUnsigned(value, UINT64_MAX, number)) {
      options.seed = number;
    } else if (flag == "--data") {
      options.dataDirectory = value;
    } else if (flag == "--settings") {
      options.settingsPath = value;
    } else if (flag == "--content") {
      options.contentDirectory = value;
    } else if (flag == "--host") {
      options.host = value;
    } else {
      error = "bad option " + std::string(flag) + " " + std::string(value);
      return std::nullopt;
    }
  }
  if (options.dataDirectory.empty()) {
    error = "--data is required";
    return std::nullopt;
  }
  return options;
}

}  // namespace devserver
