/*
 * Runs ENet's global set-up at most once, even with concurrent callers; later calls get the stored
 * result, so a failure is not retried.
 */
#include "platform/room/transport/EnetRuntime.h"

#include <enet/enet.h>

#include <cstdlib>
#include <mutex>

#include "engine/core/Log.h"

namespace platform::room {

bool EnetRuntime::Initialize() {
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] {
    ready = enet_initialize() == 0;
    if (ready) {
      std::atexit(enet_deinitialize);
    } else {
      engine::Log::Error("room", "ENet failed to initialise");
    }
  });
  return ready;
}

}  // namespace platform::room
