#pragma once

#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <LinearMath/btTransform.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/bullet/ContactTracker.h"

namespace engine::physicsimpl {

class BulletScene;
struct BodyRecord;
struct ColliderRecord;

// Keeps fast dynamic bodies from passing through thin colliders between two steps. Bullet's own continuous
// collision skips compound shapes, and every body here is the compound of its solids, so the step's motion
// is swept here: each solid that moved further than half its width along the way is swept as its shape
// from where the step began, and the body is put back to where the first one meets a collider it would
// collide with, a hair into it, so the next step finds the contact and stops it there. Triggers the solids
// crossed before that point count as touched.
class BodySweep {
 public:
  static constexpr float kReachInto = 0.01f;      // world units a stopped body is left inside what it hit
  static constexpr float kGrazingMotion = 0.04f;  // world units per step toward a surface that do not stop

  explicit BodySweep(BulletScene& scene) : _scene(scene) {}

  void BeforeStep(const std::vector<std::unique_ptr<BodyRecord>>& bodies);
  // Appends the pairs of triggers and the solids that crossed them.
  void AfterStep(const std::vector<std::unique_ptr<BodyRecord>>& bodies, std::vector<CrossedPair>& crossed);

  // A trigger a solid passed, at this share of the step's motion.
  struct TriggerOnTheWay {
    CrossedPair pair;
    btScalar fraction;
  };

 private:
  // The share of the motion the solid may go (1 when nothing stops it).
  btScalar Sweep(BodyRecord& body, ColliderRecord& solid, const btTransform& from, const btTransform& to);
  void StopAt(BodyRecord& body, const btTransform& end, btScalar fraction);

  BulletScene& _scene;
  std::vector<TriggerOnTheWay> _triggers;
};

}  // namespace engine::physicsimpl
