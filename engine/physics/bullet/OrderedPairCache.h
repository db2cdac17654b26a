#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <vector>

namespace engine::physicsimpl {

// The broadphase's pairs. When the dispatch asks for deterministic pairs they are walked in a fixed order,
// by their proxies' ids (highest first, as Bullet's own cache does), through an order list kept from step
// to step: Bullet's own makes a new one every step.
class OrderedPairCache : public btHashedOverlappingPairCache {
 public:
  using btHashedOverlappingPairCache::processAllOverlappingPairs;
  void processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                  const btDispatcherInfo& dispatchInfo) override;

 private:
  struct Entry {
    int index;  // in the pair array
    int first;  // the pair's proxy ids
    int second;
  };
  std::vector<Entry> _order;
};

}  // namespace engine::physicsimpl
