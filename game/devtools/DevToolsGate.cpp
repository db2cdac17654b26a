/*
 * Decides whether a developer screen may run or send, from the kind of build first and the server
 * type second.
 */
#include "game/devtools/DevToolsGate.h"

#include <string>

#include "engine/core/Log.h"
#include "game/net/LogRedaction.h"
#include "game/net/ServerManager.h"

bool DevToolsGate::MayRun(std::string_view screen) {
  if (LogRedaction::kDevelopmentBuild) return true;
  engine::Log::Warning("devtools", std::string(screen) + " is off: not a development build");
  return false;
}

bool DevToolsGate::MayAct(std::string_view screen) {
  // Asked first, so outside a development build the server type is not read and no second warning
  // follows.
  if (!MayRun(screen)) return false;
  const ServerManager::SERVER_TYPE type = ServerManager::GetSharedInstance()->GetServerType();
  if (type != ServerManager::SERVER_TYPE::DEV && type != ServerManager::SERVER_TYPE::QA) {
    engine::Log::Warning("devtools", std::string(screen) + " is off: it sends to the DEV or QA server only");
    return false;
  }
  return true;
}
