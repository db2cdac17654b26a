#pragma once

#include <utility>
#include <vector>

#include "game/match/PathGridText.h"
#include "game/match/PathNode.h"

namespace testkit {

// The grid search in its plainest form, kept as the oracle of the shipped path finder: linear
// membership scans of the open and closed lists and a full quicksort of the open list after every
// expansion. Slow on purpose; change nothing here without the same change to the shipped one.
class ReferencePathFinder {
 public:
  explicit ReferencePathFinder(const PathGridText::Walkable& walkable);
  ReferencePathFinder(const ReferencePathFinder&) = delete;
  ReferencePathFinder& operator=(const ReferencePathFinder&) = delete;

  bool PathFind(int startNodeX, int startNodeY, int endNodeX, int endNodeY);

  std::vector<std::pair<int, int>> Path() const;
  int CallCount() const { return _callCount; }

 private:
  bool Search(PathNode* startNode, PathNode* endNode);
  static bool Contains(const std::vector<PathNode*>& list, const PathNode* node);
  static void Sort(std::vector<PathNode*>& list, int lo0, int hi0);

  std::vector<std::vector<PathNode>> _gridList;
  std::vector<PathNode*> _opendNodeList;
  std::vector<PathNode*> _closedNodeList;
  std::vector<PathNode*> _pathList;
  int _callCount = 0;
};

}  // namespace testkit
