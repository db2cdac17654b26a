#pragma once

#include <compare>
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

enum class ContactPhase { Enter, Stay, Exit };

// One pair of colliders in contact during a physics step, side a being the one with the lower instance id.
struct TrackedContact {
  struct Key {
    uint64_t a = 0;
    uint64_t b = 0;
    bool trigger = false;
    auto operator<=>(const Key&) const = default;
  };
  Key key;
  Handle<Collider> a, b;
  Handle<Rigidbody> bodyA, bodyB;    // the rigid bodies they moved with
  std::vector<ContactPoint> points;  // normals from b toward a; solid contacts only
  bool forgotten = false;            // a side left physics: the pair ends without an exit event
};

// Points at a contact the tracker keeps until its next update.
struct ContactEvent {
  ContactPhase phase;
  const TrackedContact* contact;
};

}  // namespace engine
