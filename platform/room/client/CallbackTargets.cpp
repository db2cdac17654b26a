/*
 * Keeps subscribers in the order they were added and calls them through their handles. Notify
 * walks a copy of the list but checks each entry against the current one, so notices may change
 * the subscriptions.
 */
#include "platform/room/client/CallbackTargets.h"

#include <algorithm>

namespace platform::room {

void CallbackTargets::Add(engine::Component& owner, RoomCallbacks& callbacks) {
  engine::Handle<engine::Component> handle(&owner);
  bool known =
      std::any_of(_targets.begin(), _targets.end(), [&](const Target& t) { return t.owner == handle; });
  if (!known) _targets.push_back({handle, &callbacks});
}

void CallbackTargets::Remove(const engine::Component& owner) {
  std::erase_if(_targets, [&](const Target& t) { return t.owner.Get() == &owner; });
}

void CallbackTargets::Notify(const std::function<void(RoomCallbacks&)>& notice) {
  std::erase_if(_targets, [](const Target& t) { return !t.owner; });
  // Add or Remove called from a notice would invalidate iterators into _targets.
  std::vector<Target> snapshot = _targets;
  for (const Target& target : snapshot) {
    // Skips a target that an earlier notice of this same round unsubscribed.
    bool subscribed = std::any_of(_targets.begin(), _targets.end(),
                                  [&](const Target& t) { return t.owner == target.owner; });
    if (subscribed && target.owner.IsAlive()) notice(*target.callbacks);
  }
}

}  // namespace platform::room
