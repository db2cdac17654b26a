#pragma once

#include <array>

// One node of the bots' walkability grid. The grid owns its nodes; the pointers between them stay
// valid for the grid's life.
class PathNode {
 public:
  static constexpr int kUnsetCost = 100000;

  PathNode* _parentNode = nullptr;  // predecessor on the best path found so far
  bool _isClearNode = false;        // walkable
  // Slots: 0 (x-1, y), 1 (x-1, y+1), 2 (x, y+1), 3 (x+1, y+1), 4 (x+1, y), 5 (x+1, y-1),
  // 6 (x, y-1), 7 (x-1, y-1); null past the grid's edge. Even slots are orthogonal.
  std::array<PathNode*, 8> _nearbyNodeArr{};
  int _g = kUnsetCost;  // cost from the start
  int _h = kUnsetCost;  // estimate to the goal
  int _x = 0;
  int _y = 0;

  int F() const { return _g + _h; }
};
