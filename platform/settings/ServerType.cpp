/*
 * Turns server type names into numbers and back through one array whose index is the type number,
 * so the order of the names is the mapping. The environment lookup uses the same parser and falls
 * back to the caller's value.
 */
#include "platform/settings/ServerType.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace platform::settings {
namespace {

constexpr std::array<std::string_view, kServerTypeCount> kNames = {"DEV", "TEST", "QA", "LIVE"};

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Only a is upper-cased, so b must already be in upper case, as the entries of kNames are.
    if (std::toupper(static_cast<unsigned char>(a[i])) != static_cast<unsigned char>(b[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<int> ServerTypeFromText(std::string_view text) {
  for (int type = 0; type < kServerTypeCount; ++type) {
    if (SameLetters(text, kNames[type])) return type;
  }
  return std::nullopt;
}

std::string_view ServerTypeName(int serverType) {
  if (serverType < 0 || serverType >= kServerTypeCount) return {};
  return kNames[serverType];
}

int ServerTypeFromEnvironment(int fallback) {
  const char* text = std::getenv("VORRAK_SERVER_TYPE");
  // An empty variable counts as unset and gives no warning.
  if (text == nullptr || *text == '\0') return fallback;
  if (const auto type = ServerTypeFromText(text)) return *type;
  engine::Log::Warning("settings", std::string("VORRAK_SERVER_TYPE \"") + text +
                                       "\" is not DEV, TEST, QA or LIVE; using " +
                                       std::string(ServerTypeName(fallback)));
  return fallback;
}

}  // namespace platform::settings
