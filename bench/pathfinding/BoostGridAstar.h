#pragma once

#include <memory>

#include "game/match/PathGridText.h"

// Boost Graph's astar_search on the path finder's grid, step costs and heuristic: the yardstick of
// the shipped search.
class BoostGridAstar {
 public:
  explicit BoostGridAstar(const PathGridText::Walkable& walkable);
  ~BoostGridAstar();
  // Length of the path found in nodes, or 0 when the goal is unreachable.
  int Find(int startX, int startY, int goalX, int goalY);

 private:
  struct State;
  std::unique_ptr<State> _state;
};
