#pragma once

#include <optional>
#include <string_view>

namespace platform::settings {

// The game server environments by number: DEV 0, TEST 1, QA 2, LIVE 3. Shipped builds use LIVE;
// development runs choose another by command-line flag or VORRAK_SERVER_TYPE.
constexpr int kServerTypeCount = 4;
constexpr int kLiveServerType = 3;

// "DEV", "TEST", "QA" or "LIVE" (any letter case) to 0-3; nullopt for anything else.
std::optional<int> ServerTypeFromText(std::string_view text);
// The upper-case name of 0-3; the empty text outside.
std::string_view ServerTypeName(int serverType);
// The type named by VORRAK_SERVER_TYPE, or `fallback` when it is unset; an unknown name gives
// `fallback` with a warning.
int ServerTypeFromEnvironment(int fallback = kLiveServerType);

}  // namespace platform::settings
