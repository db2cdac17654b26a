#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/ContactEvent.h"

class btDispatcher;

namespace engine::physicsimpl {

// Turns the contact manifolds of each step into enter, stay and exit events per pair of colliders.
// A pair touches when the narrow phase found a point closer than the pair's threshold: overlapping for
// a trigger (bounding boxes alone never count), within kSolidTouch for solids (resting contacts hover
// around zero).
class ContactTracker {
 public:
  static constexpr float kSolidTouch = 0.005f;  // world units

  // Events of the step just simulated, ordered by pair.
  std::vector<ContactEvent> Update(btDispatcher& dispatcher);
  // Drops a collider's pairs at once, without events (it is leaving physics).
  void Forget(uint64_t colliderId);

 private:
  std::vector<TrackedContact> Collect(btDispatcher& dispatcher) const;

  std::vector<TrackedContact> _touching;  // sorted by key
};

}  // namespace engine::physicsimpl
