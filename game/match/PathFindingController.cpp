/*
 * Searches for paths on a square grid in the manner of A*. LoadGrid sets which nodes are clear and
 * rebuilds the regions. The public PathFind settles the two ends, turns down goals in a region the
 * start cannot reach, and otherwise runs the search, which leaves its steps in _pathList. The open
 * list is one growing vector: entries before _openHead are expanded, the rest are still open. It
 * doubles as the record of touched nodes, so ResetSearch has to run before a new search starts.
 */
#include "game/match/PathFindingController.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "game/match/PathGridText.h"
#include "game/match/QuickSort.h"

namespace {

constexpr int kRow = PathGridGeometry::kNodeRow;
constexpr int kOrthogonalCost = 10;
// The ratio 1.4 approximates the square root of 2, so costs stay whole numbers.
constexpr int kDiagonalCost = 14;

// Neighbour offsets by slot; even slots are orthogonal.
constexpr std::array<int, 8> kSlotDx = {-1, -1, 0, 1, 1, 1, 0, -1};
// The slots go round the node, so a diagonal lies between its two sides: slot 1 at (-1, 1) is
// between slot 0 at (-1, 0) and slot 2 at (0, 1). Expand relies on this order.
constexpr std::array<int, 8> kSlotDy = {0, 1, 1, 1, 0, -1, -1, -1};

void ResetCosts(PathNode& node) {
  node._g = PathNode::kUnsetCost;
  node._h = PathNode::kUnsetCost;
  node._parentNode = nullptr;
}

}  // namespace

PathFindingController::PathFindingController() : _gridList(kRow, std::vector<PathNode>(kRow)) {
  for (int x = 0; x < kRow; ++x) {
    for (int y = 0; y < kRow; ++y) {
      PathNode& node = Node(x, y);
      node._x = x;
      node._y = y;
      for (int slot = 0; slot < 8; ++slot) {
        const int nx = x + kSlotDx[slot];
        const int ny = y + kSlotDy[slot];
        const bool inside = nx >= 0 && nx < kRow && ny >= 0 && ny < kRow;
        // These point into _gridList, so its vectors must not be resized afterwards. Null marks a
        // neighbour beyond the edge.
        node._nearbyNodeArr[slot] = inside ? &Node(nx, ny) : nullptr;
      }
    }
  }
  // A node enters each list at most once per search, so this capacity is enough and searching does
  // not reallocate.
  _opendNodeList.reserve(PathGridGeometry::kNodeCount);
  _closedNodeList.reserve(PathGridGeometry::kNodeCount);
  _pathList.reserve(PathGridGeometry::kNodeCount);
  _regions.Build(_gridList);
}

void PathFindingController::Start() {
  LoadGrid(engine::Resources::LoadText(kGridResource));
}

void PathFindingController::LoadGrid(const std::optional<std::string>& text) {
  std::optional<PathGridText::Walkable> walkable;
  if (!text) {
    engine::Log::Error(std::string("Path grid \"") + kGridResource +
                       "\" is missing or not text: every node is blocked");
  } else if (!(walkable = PathGridText::Parse(*text))) {
    engine::Log::Error(std::string("Path grid \"") + kGridResource + "\" holds fewer than " +
                       std::to_string(PathGridGeometry::kNodeCount) + " nodes: every node is blocked");
  }
  ResetSearch();
  for (auto& column : _gridList) {
    for (PathNode& node : column) {
      node._isClearNode = walkable && (*walkable)[Index(node)];
      ResetCosts(node);
    }
  }
  // The regions derive from the clear flags just set; left as they were, PathFind would judge
  // reachability by the previous grid.
  _regions.Build(_gridList);
}

bool PathFindingController::GetIsClearNode(int nodeX, int nodeY) const {
  if (nodeX < 0 || nodeX >= kRow || nodeY < 0 || nodeY >= kRow) return false;
  return _gridList[nodeX][nodeY]._isClearNode;
}

// The path leaves out the start node, so its front is the next node to walk to.
PathNode* PathFindingController::GetNearestPathNode() const {
  return _pathList.empty() ? nullptr : _pathList.front();
}

void PathFindingController::RemoveNearestPathNode() {
  if (!_pathList.empty()) _pathList.erase(_pathList.begin());
}

bool PathFindingController::PathFind(int startNodeX, int startNodeY, int endNodeX, int endNodeY) {
  // Coordinates outside the grid move to the nearest edge: -3 becomes 0, and kRow becomes kRow -
  // 1.
  PathNode* startNode = &Node(std::clamp(startNodeX, 0, kRow - 1), std::clamp(startNodeY, 0, kRow - 1));
  PathNode* endNode = &Node(std::clamp(endNodeX, 0, kRow - 1), std::clamp(endNodeY, 0, kRow - 1));
  // This return and the one for a goal without a usable neighbour come before ResetSearch, so the
  // path of the previous search is still held after them.
  if (startNode == endNode) return false;
  if (!endNode->_isClearNode) {
    endNode = PickClearNeighbour(*endNode, *startNode);
    if (!endNode) return false;
  }
  ResetSearch();
  const PathRegions::Reach reach = _regions.ReachFrom(*startNode);
  if (!reach.Holds(_regions.RegionOf(*endNode))) {
    // The search would expand every node it reaches and give up: answer as it would.
    _callCount = reach.nodeCount;
    return Fail(*startNode, *endNode);
  }
  return PathFind(startNode, endNode);
}

PathNode* PathFindingController::PickClearNeighbour(PathNode& goal, const PathNode& start) const {
  std::array<PathNode*, 8> candidates{};
  int count = 0;
  for (PathNode* neighbour : goal._nearbyNodeArr) {
    // The start is left out because a goal equal to it would make an empty path.
    if (neighbour && neighbour->_isClearNode && neighbour != &start) candidates[count++] = neighbour;
  }
  if (count == 0) return nullptr;
  return candidates[engine::Random::Range(0, count)];
}

PathFindingController::OpenEntry PathFindingController::EntryOf(const PathNode& node) {
  // Packs F above the index bits, so one integer carries both the sort key and the node. F 30 and
  // index 5 give 30 << kIndexBits | 5, and masking the low bits returns 5.
  return static_cast<OpenEntry>(node.F()) << kIndexBits | static_cast<OpenEntry>(Index(node));
}

PathNode& PathFindingController::NodeOf(OpenEntry entry) {
  const int index = static_cast<int>(entry & kIndexMask);
  // Undoes the index: kRow + 2 is node (1, 2).
  return Node(index / kRow, index % kRow);
}

void PathFindingController::ResetSearch() {
  // Every node the last search touched entered the open list once: resetting those resets all.
  for (OpenEntry entry : _opendNodeList) {
    ResetCosts(NodeOf(entry));
    _listState[entry & kIndexMask] = ListState::None;
  }
  _pathList.clear();
  // Cleared only after the loop above, which needs it to know what to reset.
  _opendNodeList.clear();
  _openHead = 0;
  _closedNodeList.clear();
}

bool PathFindingController::PathFind(PathNode* startNode, PathNode* endNode) {
  _opendNodeList.push_back(EntryOf(*startNode));
  _listState[Index(*startNode)] = ListState::Open;
  startNode->_g = 0;
  _callCount = 0;
  while (true) {
    Expand(NodeOf(_opendNodeList[_openHead]), *endNode);
    // The search ends as soon as the goal enters the open list, without waiting for its turn to be
    // expanded, so the path found need not be the cheapest.
    if (_listState[Index(*endNode)] == ListState::Open) {
      TakePath(*endNode);
      return true;
    }
    // No open entries are left. The first closed node is the start, which is what the log line
    // reports.
    if (_openHead == _opendNodeList.size()) return Fail(*_closedNodeList.front(), *endNode);
    SortOpenList();
  }
}

void PathFindingController::Expand(PathNode& current, const PathNode& endNode) {
  ++_callCount;
  for (int slot = 0; slot < 8; ++slot) {
    PathNode* next = current._nearbyNodeArr[slot];
    if (!next || !next->_isClearNode) continue;
    ListState& state = _listState[Index(*next)];
    if (state == ListState::Closed) continue;
    int cost = kOrthogonalCost;
    if (slot % 2 == 1) {
      // A diagonal step needs both sides clear, so a path does not cut corners. Slot 7 checks
      // slots 6 and (7 + 1) % 8 = 0. Neither can be null, since both lie in the grid whenever the
      // diagonal node does.
      if (!current._nearbyNodeArr[slot - 1]->_isClearNode ||
          !current._nearbyNodeArr[(slot + 1) % 8]->_isClearNode) {
        continue;
      }
      cost = kDiagonalCost;
    }
    // With current at 10, a diagonal step offers 24: a node held at 28 takes current as its new
    // parent, while one held at 20 keeps its own.
    const bool cheaper = current._g + cost < next->_g;
    if (cheaper) {
      next->_parentNode = &current;
      next->_g = current._g + cost;
    }
    // The goal stays put during a search, so h, once set, never changes.
    next->_h = 10 * (std::abs(next->_x - endNode._x) + std::abs(next->_y - endNode._y));
    if (state != ListState::Open) {
      state = ListState::Open;
      _opendNodeList.push_back(EntryOf(*next));
    } else if (cheaper) {
      // The entry in the list still packs the old F, and the next sort would place the node by it.
      Reprice(*next);
    }
  }
  // The node expanded is always the open list's first.
  ++_openHead;
  _listState[Index(current)] = ListState::Closed;
  _closedNodeList.push_back(&current);
}

void PathFindingController::SortOpenList() {
  // The expanded entries in front stay where they are; sorting them in would break the split at
  // _openHead.
  std::span<OpenEntry> open(_opendNodeList.data() + _openHead, _opendNodeList.size() - _openHead);
  // Compares F alone. Including the index bits would change which of several equally priced nodes
  // is expanded first, and so which path is found.
  QuickSort(open, [](OpenEntry a, OpenEntry b) { return (a >> kIndexBits) < (b >> kIndexBits); });
}

void PathFindingController::Reprice(const PathNode& node) {
  const OpenEntry stale = static_cast<OpenEntry>(Index(node));
  for (size_t i = _openHead; i < _opendNodeList.size(); ++i) {
    // The F in the entry is out of date, so the match is on the index bits only.
    if ((_opendNodeList[i] & kIndexMask) == stale) {
      _opendNodeList[i] = EntryOf(node);
      return;
    }
  }
}

void PathFindingController::TakePath(PathNode& endNode) {
  // The start is expanded and closed first, so it never gets a parent and the walk stops there
  // without adding it. Start A by way of B to goal C yields C, B, which the reversal turns into B,
  // C.
  for (PathNode* node = &endNode; node->_parentNode; node = node->_parentNode) _pathList.push_back(node);
  std::reverse(_pathList.begin(), _pathList.end());
}

bool PathFindingController::Fail(const PathNode& firstClosed, const PathNode& endNode) {
  // Large enough for any values: 37 fixed characters and five numbers of at most 11 make 92, plus
  // the terminator. The length returned is therefore the length written.
  char line[96];
  const int length = std::snprintf(line, sizeof line, "Path Find Failed Call Count : %d\t%d %d || %d %d",
                                   _callCount, firstClosed._x, firstClosed._y, endNode._x, endNode._y);
  engine::Log::Info(std::string_view(line, static_cast<size_t>(length)));
  return false;
}
