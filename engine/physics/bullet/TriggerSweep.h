#pragma once

#include <LinearMath/btTransform.h>

#include <memory>
#include <vector>

#include "engine/physics/bullet/ContactTracker.h"

namespace engine::physicsimpl {

class BulletScene;
struct ColliderRecord;

// Finds what a trigger passed through since the last step, so a projectile moved by its transform or its
// body never flies through a thin wall between two steps. A trigger that moved further than half its own
// width along the way is swept as its shape from its pose at the last step to where it is now, against
// the colliders it meets (rigid body on one side, layers that meet).
class TriggerSweep {
 public:
  explicit TriggerSweep(BulletScene& scene) : _scene(scene) {}

  // After this step's poses are read and before it runs; appends what the triggers crossed.
  void Run(const std::vector<std::unique_ptr<ColliderRecord>>& colliders, std::vector<CrossedPair>& crossed);

 private:
  bool MovedFar(const ColliderRecord& trigger, const btTransform& now) const;
  void Sweep(ColliderRecord& trigger, const btTransform& now, std::vector<CrossedPair>& crossed);

  BulletScene& _scene;
};

}  // namespace engine::physicsimpl
