#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/physics/ContactEvent.h"

class btDispatcher;

namespace engine::physicsimpl {

struct ColliderRecord;

// A trigger and a collider it passed through between two steps (TriggerSweep finds them).
using CrossedPair = std::pair<ColliderRecord*, ColliderRecord*>;

// Turns the contact manifolds of each step into enter, stay and exit events per pair of colliders.
// A pair touches when the narrow phase found a point closer than the pair's threshold: overlapping for
// a trigger (bounding boxes alone never count), within kSolidTouch for solids (resting contacts hover
// around zero). Its buffers are kept from step to step, so a steady scene allocates nothing.
class ContactTracker {
 public:
  static constexpr float kSolidTouch = 0.005f;  // world units

  // Events of the step just simulated, ordered by pair; they point at contacts kept until the next
  // update. A crossed pair touches for this step unless it already touched at the last one (it then
  // ends as the narrow phase says).
  const std::vector<ContactEvent>& Update(btDispatcher& dispatcher, std::span<const CrossedPair> crossed);
  // Drops a collider's pairs at once, without events (it is leaving physics).
  void Forget(uint64_t colliderId);

 private:
  // One touching point (or a crossed pair, which has none) before the points are grouped by pair.
  struct Touch {
    TrackedContact::Key key;
    ColliderRecord* first;
    ColliderRecord* second;
    bool hasPoint;
    ContactPoint point;
    size_t order;  // keeps the narrow phase's order of points within a pair
  };

  void CollectTouches(btDispatcher& dispatcher, std::span<const CrossedPair> crossed);
  void AddTouch(ColliderRecord* first, ColliderRecord* second, bool trigger, const ContactPoint* point);
  bool TouchedAtTheLastStep(const TrackedContact::Key& key) const;
  void GroupByPair();

  std::vector<Touch> _touches;
  std::vector<TrackedContact> _now;       // this step's pairs, the first _nowCount in use
  std::vector<TrackedContact> _touching;  // the last step's pairs, sorted by key, _touchingCount in use
  size_t _nowCount = 0;
  size_t _touchingCount = 0;
  std::vector<ContactEvent> _events;
};

}  // namespace engine::physicsimpl
