#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine::physicsimpl {

// Decides which Bullet objects may touch: a rigid body on at least one side, not two parts of one body,
// and layers that meet. Inside a body's compound the child shapes are filtered by their own layers.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

  // Bullet filters compound children through process-wide hooks; ours only read the shapes' owners.
  static void InstallChildShapeFilter();
};

}  // namespace engine::physicsimpl
