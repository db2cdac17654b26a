/*
 * Searches a square grid for a route with an A*-style open and closed list. The constructor builds
 * the nodes and links each to its neighbours once; PathFind then picks the end node, wipes the
 * costs of the previous run and hands over to Search. Search expands the node at the front of the
 * open list, and Sort decides which node that is next, ties included. The route is left in
 * _pathList for Path to read. Nodes are shared between runs, so one finder handles one search at a
 * time.
 */
#include "tests/testkit/path/ReferencePathFinder.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace testkit {
namespace {

constexpr int kRow = PathGridGeometry::kNodeRow;

}  // namespace

ReferencePathFinder::ReferencePathFinder(const PathGridText::Walkable& walkable) {
  for (int x = 0; x < kRow; ++x) {
    std::vector<PathNode> column(kRow);
    for (int y = 0; y < kRow; ++y) {
      column[y]._isClearNode = walkable[PathGridGeometry::Index(x, y)];
      column[y]._x = x;
      column[y]._y = y;
    }
    _gridList.push_back(std::move(column));
  }
  // Linking waits until every column is in place, because the slots hold raw addresses into
  // _gridList. The slots run round the node in a ring: even ones are straight neighbours and odd
  // ones diagonals, which Search relies on. Slots past the edge of the grid are not filled.
  for (int x = 0; x < kRow; ++x) {
    for (int y = 0; y < kRow; ++y) {
      auto& slots = _gridList[x][y]._nearbyNodeArr;
      if (x > 0) slots[0] = &_gridList[x - 1][y];
      if (x > 0 && y < kRow - 1) slots[1] = &_gridList[x - 1][y + 1];
      if (y < kRow - 1) slots[2] = &_gridList[x][y + 1];
      if (x < kRow - 1 && y < kRow - 1) slots[3] = &_gridList[x + 1][y + 1];
      if (x < kRow - 1) slots[4] = &_gridList[x + 1][y];
      if (x < kRow - 1 && y > 0) slots[5] = &_gridList[x + 1][y - 1];
      if (y > 0) slots[6] = &_gridList[x][y - 1];
      if (x > 0 && y > 0) slots[7] = &_gridList[x - 1][y - 1];
    }
  }
}

// Coordinates outside the grid are pulled to its edge. The early false returns come before the
// lists are cleared, so Path and CallCount then still show the previous search.
bool ReferencePathFinder::PathFind(int startNodeX, int startNodeY, int endNodeX, int endNodeY) {
  startNodeX = std::clamp(startNodeX, 0, kRow - 1);
  startNodeY = std::clamp(startNodeY, 0, kRow - 1);
  endNodeX = std::clamp(endNodeX, 0, kRow - 1);
  endNodeY = std::clamp(endNodeY, 0, kRow - 1);
  PathNode* startNode = &_gridList[startNodeX][startNodeY];
  PathNode* endNode = &_gridList[endNodeX][endNodeY];
  if (startNode == endNode) return false;
  // A blocked end is swapped for a random clear neighbour other than the start. This uses one draw
  // from the engine's random sequence, so a comparison with another finder needs the same random
  // state.
  if (!endNode->_isClearNode) {
    std::vector<PathNode*> candidates;
    for (PathNode* node : endNode->_nearbyNodeArr) {
      if (node && node->_isClearNode && node != startNode) candidates.push_back(node);
    }
    if (candidates.empty()) return false;
    endNode = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
  }
  _pathList.clear();
  _opendNodeList.clear();
  _closedNodeList.clear();
  // Old costs must go, as Search only accepts a cost lower than the one stored.
  for (auto& column : _gridList) {
    for (PathNode& node : column) {
      node._g = PathNode::kUnsetCost;
      node._h = PathNode::kUnsetCost;
      node._parentNode = nullptr;
    }
  }
  _opendNodeList.push_back(startNode);
  startNode->_g = 0;
  _callCount = 0;
  return Search(startNode, endNode);
}

// Each expansion hands on to the next as a loop rather than a call, in the same order.
bool ReferencePathFinder::Search(PathNode* current, PathNode* endNode) {
  while (true) {
    ++_callCount;
    for (int slot = 0; slot < 8; ++slot) {
      PathNode* next = current->_nearbyNodeArr[slot];
      if (!next || Contains(_closedNodeList, next) || !next->_isClearNode) continue;
      int cost = 10;
      // A diagonal step needs both straight neighbours beside it to be clear, so routes do not cut
      // corners. For slot 7 these are slots 6 and 0, hence the % 8. Both exist whenever the
      // diagonal does, so they need no null check.
      if (slot % 2 == 1) {
        PathNode* before = current->_nearbyNodeArr[slot - 1];
        PathNode* after = current->_nearbyNodeArr[(slot + 1) % 8];
        if (!before->_isClearNode || !after->_isClearNode) continue;
        cost = 14;
      }
      // From a node with _g 10, a straight step offers 20 and a diagonal one 24. The parent
      // changes only together with a lower cost.
      if (current->_g + cost < next->_g) {
        next->_parentNode = current;
        next->_g = current->_g + cost;
      }
      // Grid distance times 10: from (2, 3) to (5, 1) it is 10 * (3 + 2) = 50. A single diagonal
      // step counts as 20 here but costs 14, so the estimate can exceed the real cost.
      next->_h = 10 * (std::abs(next->_x - endNode->_x) + std::abs(next->_y - endNode->_y));
      if (!Contains(_opendNodeList, next)) _opendNodeList.push_back(next);
    }
    // Removes current: new nodes were added at the back, so it is still first.
    _opendNodeList.erase(_opendNodeList.begin());
    _closedNodeList.push_back(current);
    // Stops once the end is on the open list, without waiting for its turn to be expanded. The
    // start has no parent, so the walk back leaves it out and the path begins with the first step.
    if (Contains(_opendNodeList, endNode)) {
      for (PathNode* node = endNode; node->_parentNode; node = node->_parentNode) {
        _pathList.insert(_pathList.begin(), node);
      }
      return true;
    }
    if (_opendNodeList.empty()) {
      engine::Log::Info("Path Find Failed Call Count : " + std::to_string(_callCount) + "\t" +
                        std::to_string(_closedNodeList[0]->_x) + " " +
                        std::to_string(_closedNodeList[0]->_y) + " || " + std::to_string(endNode->_x) + " " +
                        std::to_string(endNode->_y));
      return false;
    }
    Sort(_opendNodeList, 0, static_cast<int>(_opendNodeList.size()) - 1);
    current = _opendNodeList[0];
  }
}

bool ReferencePathFinder::Contains(const std::vector<PathNode*>& list, const PathNode* node) {
  return std::find(list.begin(), list.end(), node) != list.end();
}

// Quicksort by F around the middle element. It is not stable, and equal elements are swapped too:
// two nodes with the same F change places. The order of ties decides which node is expanded next,
// so another sort could yield another route.
void ReferencePathFinder::Sort(std::vector<PathNode*>& list, int lo0, int hi0) {
  if (lo0 >= hi0) return;
  int lo = lo0;
  int hi = hi0;
  const PathNode* pivot = list[lo0 + (hi0 - lo0) / 2];
  while (true) {
    while (lo < hi0 && list[lo]->F() < pivot->F()) ++lo;
    while (hi > lo0 && pivot->F() < list[hi]->F()) --hi;
    if (lo <= hi) {
      std::swap(list[lo], list[hi]);
      ++lo;
      --hi;
    } else {
      break;
    }
  }
  if (lo0 < hi) Sort(list, lo0, hi);
  if (lo < hi0) Sort(list, lo, hi0);
}

// Coordinates from the first step to the end node; empty after a search that ran out of open
// nodes.
std::vector<std::pair<int, int>> ReferencePathFinder::Path() const {
  std::vector<std::pair<int, int>> path;
  for (const PathNode* node : _pathList) path.emplace_back(node->_x, node->_y);
  return path;
}

}  // namespace testkit
