#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/match/PathGridGeometry.h"
#include "game/match/PathNode.h"
#include "game/match/PathRegions.h"

// A bot tank's path finder over the arena's walkability grid: A* with orthogonal steps of 10 and
// diagonal steps of 14 that never cut a blocked corner. The open list's order and its sort decide
// every tie, so paths are the same as long as both stay exactly as they are; membership flags, a
// reused open list and the grid's regions only make the search cheaper.
class PathFindingController : public engine::Component {
 public:
  static constexpr const char* kGridResource = "PathData/CrownMap";

  PathFindingController();

  bool GetIsClearNode(int nodeX, int nodeY) const;
  // One search; true when a path was found, which GetNearestPathNode then walks.
  bool PathFind(int startNodeX, int startNodeY, int endNodeX, int endNodeY);
  PathNode* GetNearestPathNode() const;
  void RemoveNearestPathNode();

  // Replaces the grid by a resource's text; a missing, unreadable or short text blocks every node.
  void LoadGrid(const std::optional<std::string>& text);

  const std::vector<PathNode*>& PathList() const { return _pathList; }
  int CallCount() const { return _callCount; }

 protected:
  void Start() override;

 private:
  enum class ListState : uint8_t { None, Open, Closed };
  // An open-list entry carries its node's f above the node's index, so the sort reads no node.
  using OpenEntry = uint32_t;
  static constexpr int kIndexBits = 12;
  static constexpr OpenEntry kIndexMask = (1u << kIndexBits) - 1;
  static_assert(PathGridGeometry::kNodeCount <= (1 << kIndexBits));

  static int Index(const PathNode& node) { return PathGridGeometry::Index(node._x, node._y); }
  PathNode& Node(int x, int y) { return _gridList[x][y]; }
  PathNode* PickClearNeighbour(PathNode& goal, const PathNode& start) const;
  void ResetSearch();
  void Touch(PathNode& node);
  bool PathFind(PathNode* startNode, PathNode* endNode);
  void Expand(PathNode& current, const PathNode& endNode);
  static OpenEntry EntryOf(const PathNode& node);
  PathNode& NodeOf(OpenEntry entry);
  void Reprice(const PathNode& node);
  void SortOpenList();
  void TakePath(PathNode& endNode);
  bool Fail(const PathNode& firstClosed, const PathNode& endNode);

  std::vector<std::vector<PathNode>> _gridList;  // element y of inner list x is node (x, y)
  // The open list is _opendNodeList[_openHead, end): expansion takes its first element, so the
  // list only ever grows at the end while a search runs, at most once per node.
  std::vector<OpenEntry> _opendNodeList;
  size_t _openHead = 0;
  std::vector<PathNode*> _closedNodeList;  // in order of expansion
  std::vector<PathNode*> _pathList;        // first step to the goal; the start is not in it
  int _callCount = 0;

  PathRegions _regions;
  std::array<ListState, PathGridGeometry::kNodeCount> _listState{};
};
