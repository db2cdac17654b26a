#include "game/match/PathRegions.h"

#include <algorithm>

#include "game/match/PathNode.h"

namespace {

// Whether a search may step from `from` through its slot: the neighbour is walkable and a diagonal
// cuts no blocked corner.
bool CanStep(const PathNode& from, int slot) {
  const PathNode* next = from._nearbyNodeArr[slot];
  if (!next || !next->_isClearNode) return false;
  if (slot % 2 == 0) return true;
  const PathNode* before = from._nearbyNodeArr[slot - 1];
  const PathNode* after = from._nearbyNodeArr[(slot + 1) % 8];
  return before && after && before->_isClearNode && after->_isClearNode;
}

}  // namespace

bool PathRegions::Reach::Holds(int region) const {
  return region >= 0 && std::find(regions.begin(), regions.end(), region) != regions.end();
}

int PathRegions::Index(const PathNode& node) {
  return PathGridGeometry::Index(node._x, node._y);
}

void PathRegions::Build(const std::vector<std::vector<PathNode>>& grid) {
  _regionOf.fill(-1);
  _regionSize.clear();
  std::vector<const PathNode*> queue;
  queue.reserve(PathGridGeometry::kNodeCount);
  for (const auto& column : grid) {
    for (const PathNode& node : column) {
      if (!node._isClearNode || _regionOf[Index(node)] >= 0) continue;
      Flood(node, static_cast<int>(_regionSize.size()), queue);
    }
  }
}

void PathRegions::Flood(const PathNode& seed, int region, std::vector<const PathNode*>& queue) {
  queue.clear();
  queue.push_back(&seed);
  _regionOf[Index(seed)] = static_cast<int16_t>(region);
  for (size_t next = 0; next < queue.size(); ++next) {
    for (int slot = 0; slot < 8; ++slot) {
      if (!CanStep(*queue[next], slot)) continue;
      const PathNode* neighbour = queue[next]->_nearbyNodeArr[slot];
      if (_regionOf[Index(*neighbour)] >= 0) continue;
      _regionOf[Index(*neighbour)] = static_cast<int16_t>(region);
      queue.push_back(neighbour);
    }
  }
  _regionSize.push_back(static_cast<int>(queue.size()));
}

PathRegions::Reach PathRegions::ReachFrom(const PathNode& start) const {
  Reach reach;
  if (start._isClearNode) {
    reach.regions[0] = RegionOf(start);
    reach.nodeCount = _regionSize[reach.regions[0]];
    return reach;
  }
  // A blocked start still steps off to its walkable orthogonal neighbours; a diagonal it may take
  // lies in the region of the two walkable sides beside it.
  int held = 0;
  for (int slot = 0; slot < 8; slot += 2) {
    if (!CanStep(start, slot)) continue;
    const int region = RegionOf(*start._nearbyNodeArr[slot]);
    if (reach.Holds(region)) continue;
    reach.regions[held++] = region;
    reach.nodeCount += _regionSize[region];
  }
  return reach;
}
