#pragma once

#include "tools/devserver/Clock.h"
#include "tools/devserver/ConfigTables.h"
#include "tools/devserver/Random.h"
#include "tools/devserver/ServerRules.h"
#include "tools/devserver/SessionStore.h"

namespace devserver {

// What lives as long as the server and every operation may use.
struct ServerContext {
  const ConfigTables& tables;
  const ServerRules& rules;
  SessionStore& sessions;
  Random& random;
  const Clock& clock;
  bool newAccountsPastTutorial = false;  // --tutorial-done
};

}  // namespace devserver
