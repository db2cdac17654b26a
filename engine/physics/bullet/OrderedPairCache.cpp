/*
 * Sorts a list of pair indices by proxy ids and hands pairs to the callback in that order, so the
 * order does not depend on where the hash cache stored them.
 */
#include "engine/physics/bullet/OrderedPairCache.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>

#include <algorithm>

namespace engine::physicsimpl {

void OrderedPairCache::processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                                  const btDispatcherInfo& dispatchInfo) {
  if (!dispatchInfo.m_deterministicOverlappingPairs) {
    // This two-argument overload is the base cache's plain walk, so the call does not recurse.
    processAllOverlappingPairs(callback, dispatcher);
    return;
  }
  btBroadphasePairArray& pairs = getOverlappingPairArray();
  _order.clear();
  for (int i = 0; i < pairs.size(); ++i) {
    const btBroadphasePair& pair = pairs[i];
    // A missing proxy counts as -1, which the descending sort puts after real ids.
    _order.push_back({i, pair.m_pProxy0 ? pair.m_pProxy0->m_uniqueId : -1,
                      pair.m_pProxy1 ? pair.m_pProxy1->m_uniqueId : -1});
  }
  // Id pairs (3,1), (7,2), (7,5) come out as (7,5), (7,2), (3,1).
  std::sort(_order.begin(), _order.end(), [](const Entry& a, const Entry& b) {
    return a.first != b.first ? a.first > b.first : a.second > b.second;
  });
  for (const Entry& entry : _order) {
    // A removed pair's place is taken by the last one, which then comes up again: skip what is gone.
    if (entry.index >= pairs.size()) continue;
    btBroadphasePair& pair = pairs[entry.index];
    if (callback->processOverlap(pair)) removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
  }
}

}  // namespace engine::physicsimpl
