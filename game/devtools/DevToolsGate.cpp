#include "game/devtools/DevToolsGate.h"

#include <string>

#include "engine/core/Log.h"
#include "game/net/LogRedaction.h"
#include "game/net/ServerManager.h"

bool DevToolsGate::MayAct(std::string_view screen) {
  if (!LogRedaction::kDevelopmentBuild) {
    engine::Log::Warning("devtools", std::string(screen) + " is off: not a development build");
    return false;
  }
  if (ServerManager::GetSharedInstance()->GetServerType() != ServerManager::SERVER_TYPE::DEV) {
    engine::Log::Warning("devtools", std::string(screen) + " is off: it sends to the DEV server only");
    return false;
  }
  return true;
}
