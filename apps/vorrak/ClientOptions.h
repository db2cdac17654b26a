#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FrameClock.h"
#include "platform/services/AdScript.h"
#include "platform/services/SignInScript.h"
#include "platform/settings/ServerType.h"

// What the client was started with.
struct ClientOptions {
  engine::RunMode runMode = engine::RunMode::RealTime;
  long long frames = -1;  // stop after this many frames; -1 runs until quit
  std::string dataFolder = "data";
  // The game server environment; shipped builds talk to LIVE. VORRAK_SERVER_TYPE, then the flag.
  int serverType = platform::settings::kLiveServerType;
  std::string settingsPath;  // empty: the default deployment settings file
  // Settings replaced after loading ("servers.DEV" -> "http://127.0.0.1:8080"), in order.
  std::vector<std::pair<std::string, std::string>> settingOverrides;
  bool botPlayer = false;       // the developer bot mode
  bool observerPlayer = false;  // the developer observer mode
  std::optional<platform::services::AdOutcome> adOutcome;
  std::optional<platform::services::SignInOutcome> signInOutcome;
  bool quitInLobby = false;  // print what the lobby shows and stop once it is open
  bool acceptTerms = false;  // tap the consent panel's two agree buttons when it asks
};
