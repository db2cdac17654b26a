#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/match/PathGridGeometry.h"

class PathNode;

// The connected regions of the walkable nodes under the search's step rules (orthogonal steps,
// diagonal steps past two walkable sides), so an unreachable goal is known without a search.
class PathRegions {
 public:
  // grid[x][y] is node (x, y).
  void Build(const std::vector<std::vector<PathNode>>& grid);

  // What a search from start expands before it gives up: the start node and every node a chain of
  // steps reaches from it.
  struct Reach {
    std::array<int, 4> regions{-1, -1, -1, -1};
    int nodeCount = 1;
    bool Holds(int region) const;
  };
  Reach ReachFrom(const PathNode& start) const;
  int RegionOf(const PathNode& node) const { return _regionOf[Index(node)]; }

 private:
  static int Index(const PathNode& node);
  void Flood(const PathNode& seed, int region, std::vector<const PathNode*>& queue);

  std::array<int16_t, PathGridGeometry::kNodeCount> _regionOf{};  // -1 for blocked nodes
  std::vector<int> _regionSize;
};
