#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "platform/room/client/RoomCallbacks.h"

namespace platform::room {

// The components subscribed to the room notices, each held by a liveness-checked handle: a
// component that is being destroyed or is gone gets nothing.
class CallbackTargets {
 public:
  // Adding a component twice keeps one subscription.
  void Add(engine::Component& owner, RoomCallbacks& callbacks);
  void Remove(const engine::Component& owner);
  // Runs the notice on every live target, in subscription order. Targets may subscribe or
  // unsubscribe others meanwhile; a target added during a notice gets the next one.
  void Notify(const std::function<void(RoomCallbacks&)>& notice);

 private:
  struct Target {
    engine::Handle<engine::Component> owner;
    RoomCallbacks* callbacks;  // the owner itself; used only while the handle is alive
  };

  std::vector<Target> _targets;
};

}  // namespace platform::room
